// Builds HandicapClass inputs from differentials: every score is an adjusted 90 on
// a rating of 90 - d at slope 113, so its differential is d.
#pragma once
#include "common/dates.h"
#include "handicap/handicap_class.h"

#include <optional>
#include <vector>

namespace bw::test {

struct Sc {
    double diff;
    bool tournament = false;
    std::optional<int> daysAgo =
        std::nullopt; // none: position p is p days before the revision date
};

inline Date revisionDate() {
    return dateFromParts(2026, 6, 15);
}

inline void loadScores(HandicapClass& h, const std::vector<Sc>& scores) {
    h.NumberOfScoresGolferHas = static_cast<int16_t>(scores.size());
    h.UseScoresPiorAndOnDate = revisionDate();
    for (size_t i = 0; i < scores.size(); ++i) {
        const int p = static_cast<int>(i) + 1;
        h.AdjScore[p] = 90;
        h.Rating[p] = static_cast<float>(90.0 - scores[i].diff);
        h.Slope[p] = 113;
        h.Tournament[p] = scores[i].tournament ? -1 : 0;
        h.DateScore[p] = revisionDate() - scores[i].daysAgo.value_or(p);
    }
}

// A standard-method object: men, 18 holes, standard ceilings, home slope 113.
inline HandicapClass standardCalc(int method = 1) {
    HandicapClass h;
    h.CalculationFlag = static_cast<uint8_t>(method);
    h.NumberHolesMode = 18;
    h.GolferSex = 0;
    h.MaxAllowedIndexorHandicap = {36.4f, 40.4f};
    h.setHomeCourseSlope(113);
    return h;
}

inline std::vector<Sc> repeat(double diff, int n) {
    return std::vector<Sc>(static_cast<size_t>(n), Sc{diff});
}

inline std::vector<Sc> concat(std::vector<Sc> a, const std::vector<Sc>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace bw::test
