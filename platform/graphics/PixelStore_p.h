#pragma once
// Layer-private: include only from platform/**/*.cpp.
#include <QImage>

// A new image of w x h pixels whose contents are undefined. Large ones take their memory from a
// few buffers kept from images freed before: fresh memory costs a page fault per 4 KB on its
// first touch (over ten microseconds each on a virtual machine), and the allocator hands a freed
// big image's memory straight back to the system, so a bitmap made and dropped again and again
// (an export's preview, a resized window's buffer) would pay for all its pages every time.
// A null image when there is no memory.
QImage NewPixels(int w, int h, QImage::Format format);
