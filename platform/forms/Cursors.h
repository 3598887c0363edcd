#pragma once
// Cursor identifiers ("crArrow" ...) of the standard cursors, and cursors read from files: a .cur
// file's picture with its hot spot, an .ani file's first frame.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/Forms.h"

// Each standard cursor's identifier, in the order of the stream table.
void GetCursorValues(const std::function<void(const String&)>& proc);
bool CursorToIdent(TCursor cursor, String& ident);
bool IdentToCursor(const String& ident, TCursor& cursor);

// A cursor picture: ARGB pixels row by row from the top, and the hot spot.
struct TCursorImage {
    std::vector<std::uint32_t> Argb;
    int Width = 0, Height = 0;
    int HotX = 0, HotY = 0;
};

// The first picture of a .cur (or .ico) file's bytes, or of the first frame of an .ani file's;
// EInvalidGraphic when the bytes are neither.
TCursorImage ReadCursorImage(const std::vector<std::uint8_t>& bytes);
// A program cursor from a .cur or .ani file. EFOpenError when the file cannot be read,
// EInvalidGraphic naming the file when it holds no cursor.
HCURSOR LoadCursorFromFile(const String& fileName);
// The picture of a program cursor (LoadCursorFromImage, LoadCursorFromFile); false for the
// standard cursors, which the window system draws.
bool CursorHandleImage(HCURSOR cursor, TCursorImage& image);
