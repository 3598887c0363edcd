/*
 * Keeps the process-wide state of the chart canvas, namely the class list, the default font and
 * the digit font hook, and narrows and restores a device's clip. StartCanvasUnit fills that state
 * and StopCanvasUnit takes it down; outside that span the list does not exist and registration
 * does nothing. The polygon and ellipse clips both go through PushClipRegion, which saves the
 * current clip on the device. PopClipRegion undoes the latest push, so nested clips must be popped
 * in reverse order.
 */
#include "chart/canvas/CanvasServices.h"

#include <algorithm>
#include <memory>

#include "chart/canvas/ZebCanvas3D.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/Controls.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Fonts.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Libraries.h"

namespace {
std::unique_ptr<TCanvasClassList> classList;
String defaultFontName = "Arial";
int defaultFontSize = 8;
TFontListHook fontListHook;
}  // namespace

const char* const JapaneseGothicFaceName =
    "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF";

TCanvasClassList* CanvasClassList() { return classList.get(); }

void RegisterCanvasClass(const TMetaClass& cls)
{
    if (!classList) return;
    // Classes are compared by address and the list keeps that pointer, so a class must outlive its
    // entry.
    if (std::find(classList->begin(), classList->end(), &cls) == classList->end()) classList->push_back(&cls);
}

void UnregisterCanvasClass(const TMetaClass& cls)
{
    if (!classList) return;
    classList->erase(std::remove(classList->begin(), classList->end(), &cls), classList->end());
}

const String& ZebDefaultFontName() { return defaultFontName; }
int ZebDefaultFontSize() { return defaultFontSize; }

void InitDefaultFont(const String& name, int size, const String& language)
{
    defaultFontName = name;
    defaultFontSize = size;
    if (language == "ja") {
        // The two replacements are independent: "Arial" at size 10 takes the Gothic face but stays
        // 10, while another face at size 8 keeps its name and becomes 9.
        if (defaultFontSize == 8) defaultFontSize = 9;
        if (defaultFontName == "Arial") defaultFontName = JapaneseGothicFaceName;
    }
}

TLibraryHandle LoadLibraryQuiet(const String& fileName) { return SafeLoadLibrary(fileName); }

void ReleaseLibrary(TLibraryHandle handle)
{
    if (handle) FreeLibrary(handle);
}

bool LoadGdiLibrary() { return true; }
bool LoadAlphaBlend() { return true; }
bool HasDCColorFunctions() { return true; }

const TFontListHook& FontListHook() { return fontListHook; }

void AddDigitFontNames(TStrings& list)
{
    list.Add("Elektra");
    list.Add("DS-Digital");
}

void AddCustomFonts()
{
    RegisterProgramFonts();
    // Set after the registration, since a filled hook tells callers that the fonts are available.
    fontListHook = AddDigitFontNames;
}

void RemoveCustomFonts() { fontListHook = nullptr; }

// The history lives on the device: a canvas drawing on another device (a temporary bitmap, a
// legend symbol) neither pops nor selects the regions saved for this one, and a freed device
// takes its regions with it.
void PushClipRegion(HDC dc, const TRegion& region, int mode)
{
    TRegion current;
    // A device without a clip saves nothing; the matching pop then finds the history empty and
    // removes the clip, which restores that state.
    if (dc->GetClipRgn(current)) dc->SavedClips().push_back(std::move(current));
    dc->ExtSelectClipRgn(&region, mode);
}

namespace {

// The device's clip box in device units with a margin (where a cut shape's rounded edges lie);
// empty when nothing is visible.
TRect clipWindow(HDC dc)
{
    TRect box;
    if (dc->GetClipBox(box) == NULLREGION) return {};
    // The mapping may flip an axis, so the corners are sorted again: device corners (110, 70) and
    // (10, 20) give the window (8, 18, 112, 72).
    const TPoint a = dc->LPtoDP({box.Left, box.Top}), b = dc->LPtoDP({box.Right, box.Bottom});
    return {std::min(a.X, b.X) - 2, std::min(a.Y, b.Y) - 2, std::max(a.X, b.X) + 2, std::max(a.Y, b.Y) + 2};
}

}  // namespace

void PushClipPolygon(HDC dc, std::span<const TPoint> points, bool exclude)
{
    std::vector<TPoint> device(points.begin(), points.end());
    // Clip regions are in device units, so the logical points are converted before the region is
    // built.
    for (TPoint& p : device) p = dc->LPtoDP(p);
    // Taken before the push, while the device still has the clip that the polygon is to narrow.
    const TRect window = clipWindow(dc);
    PushClipRegion(dc,
                   TRegion::FromPolygonWithin(device.data(), static_cast<int>(device.size()), ALTERNATE, window),
                   exclude ? RGN_DIFF : RGN_AND);
}

void PushClipEllipse(HDC dc, const TRect& deviceRect)
{
    PushClipRegion(dc, TRegion::FromEllipseWithin(deviceRect, clipWindow(dc)), RGN_AND);
}

void PopClipRegion(HDC dc)
{
    std::vector<TRegion>& saved = dc->SavedClips();
    if (saved.empty()) {
        dc->SelectClipRgn(nullptr);
        return;
    }
    // Selected before pop_back, which destroys the region this pointer refers to.
    dc->SelectClipRgn(&saved.back());
    saved.pop_back();
}

void ClearClipHistory(HDC dc) { dc->SavedClips().clear(); }

int ClipHistoryDepth(HDC dc) { return static_cast<int>(dc->SavedClips().size()); }

void DrawCheckOrRadio(int x, int y, TCanvas& canvas, bool checked, int unused, bool checkBox)
{
    (void)unused;
    HDC dc = canvas.Handle();
    dc->SetTextAlign(0);
    unsigned state = checkBox ? DFCS_BUTTONCHECK : DFCS_BUTTONRADIO;
    if (checked) state |= DFCS_CHECKED;
    dc->DrawFrameControl({x, y, x + 13, y + 13}, DFC_BUTTON, state);
}

void ActivateControlClassGroup()
{
    StartClassGroup(TControl::StaticClass());
    ActivateClassGroup(TControl::StaticClass());
}

const TMetaClass* FindControlGroupClass(const String& className)
{
    ActivateControlClassGroup();
    return GetClass(className);
}

void EmptyHandler(TObject* sender) { (void)sender; }

void StartCanvasUnit(const String& defaultFontName, int defaultFontSize)
{
    InitDefaultFont(defaultFontName, defaultFontSize, SystemLanguage());
    AddCustomFonts();
    // The list must exist before the registration below, which would otherwise be ignored.
    classList = std::make_unique<TCanvasClassList>();
    RegisterCanvasClass(TZebCanvas3D::StaticClass());
}

void StopCanvasUnit()
{
    RemoveCustomFonts();
    classList.reset();
    defaultFontName.clear();
}
