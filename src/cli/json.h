// A small JSON writer for --json output.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace bw::cli {

// Calls chain, and the caller must balance each begin with its end. Nothing checks this.
class Json {
  public:
    Json& beginObject();
    Json& endObject();
    Json& beginArray();
    Json& endArray();
    Json& key(std::string_view k);
    Json& value(std::string_view v); // UTF-8 text
    // Without this overload a string literal would convert to bool rather than to string_view, and
    // it would print true.
    Json& value(const char* v) { return value(std::string_view(v)); }
    Json& value(const std::string& v) { return value(std::string_view(v)); }
    Json& value(long long v);
    Json& value(int v) { return value(static_cast<long long>(v)); }
    Json& value(double v);
    Json& value(bool v);
    Json& null();
    // A key followed by its value, for members of an object.
    template <typename T> Json& field(std::string_view k, const T& v) { return key(k).value(v); }
    const std::string& str() const { return out_; }

  private:
    void comma();
    std::string out_;
    // One flag per open container, true until its first element or key is written.
    std::vector<bool> first_;
    bool afterKey_ = false;
};

std::string jsonEscape(std::string_view s);

} // namespace bw::cli
