// The allocator setting printing runs under.
#pragma once

namespace bw::print {

// Qt's PDF writer (which also feeds CUPS printers) takes two 10 MB buffers to
// compress each page and frees them again. With glibc's default, self-adjusting
// thresholds the freed top of the heap is handed back to the system every page
// and taken again for the next, which costs more than drawing the page. This
// fixes the thresholds once for the process: blocks up to 32 MB come from the
// heap, and up to 64 MB of free heap is kept for reuse. No effect elsewhere.
void keepPageBuffers();

} // namespace bw::print
