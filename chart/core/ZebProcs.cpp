#include "chart/core/ZebProcs.h"

#include <cstdint>
#include <vector>

#include "chart/core/ColorPalette.h"
#include "chart/core/TextRoutines.h"
#include "platform/forms/Forms.h"

String DefaultCanvasClassName;
char LineBreakChar = '\0';

namespace {

bool routinesStarted = false;

// The pointing hand: '#' outline, '.' fill, hot spot at the fingertip.
constexpr int handSize = 16;
constexpr const char* handPicture[handSize] = {
    "     ##         ",  //
    "    #..#        ",  //
    "    #..#        ",  //
    "    #..#        ",  //
    "    #..###      ",  //
    "    #..#..###   ",  //
    " ## #..#..#..## ",  //
    "#..##..#..#..#.#",  //
    "#...#........#.#",  //
    " #..#..........#",  //
    "  #............#",  //
    "  #...........# ",  //
    "   #..........# ",  //
    "   #.........#  ",  //
    "    #........#  ",  //
    "    ##########  ",  //
};

HCURSOR makeHandCursor()
{
    std::vector<std::uint32_t> argb(handSize * handSize, 0);
    for (int y = 0; y < handSize; ++y)
        for (int x = 0; x < handSize; ++x) {
            const char c = handPicture[y][x];
            if (c == '#') argb[y * handSize + x] = 0xFF000000u;
            if (c == '.') argb[y * handSize + x] = 0xFFFFFFFFu;
        }
    return LoadCursorFromImage(argb, handSize, handSize, 5, 0);
}

}  // namespace

void StartEngineRoutines()
{
    if (routinesStarted) return;
    routinesStarted = true;
    DefaultCanvasClassName = "TGDIPlusCanvas";
    SetDefaultPalette({});
    LineBreakChar = '\r';
    FieldSeparator = ";";
    Screen->SetCursors(crZebHand, makeHandCursor());
}

void StopEngineRoutines()
{
    if (!routinesStarted) return;
    routinesStarted = false;
    DefaultColorPalette.clear();
    // The program ends its application before the engine: the screen went then with its cursors,
    // and asking for it would start the window system anew only to leave it at exit.
    if (Screen.Assigned()) Screen->SetCursors(crZebHand, 0);
    LineBreakChar = '\0';
    FieldSeparator.clear();
    DefaultCanvasClassName.clear();
}
