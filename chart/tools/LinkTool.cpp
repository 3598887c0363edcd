/*
 * Turns an annotation into a link by adding three things to its base class: an address, a click
 * and a borrowed hint. A left press inside the box goes through Address() and LinkAddress to
 * OpenLinkAddress, which opens the target or throws. Mouse moves put the link's hint on the chart
 * and keep the chart's own one in savedHint_. Leaving the box or the chart, deactivation and a
 * change of chart lead to restoreHint, which puts it back.
 */
#include "chart/tools/LinkTool.h"

#include <filesystem>

#include "chart/core/ChartException.h"
#include "chart/core/StringsShape.h"
#include "chart/core/SystemRoutines.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebFont.h"
#include "platform/classes/Published.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"

namespace {

class TLinkToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TLinkToolEditor"; }
    String GalleryName() const override { return "Link"; }
    String GalleryHint() const override { return "Displays clickable text to navigate to a URL internet address."; }
};


bool startsWithAny(const String& text, std::initializer_list<const char*> prefixes)
{
    for (const char* prefix : prefixes)
        if (StartsText(prefix, text)) return true;
    return false;
}

// A document that would run something instead of being shown.
bool runsSomething(const String& path)
{
    // A launcher is refused by its extension alone, whether or not it has an execute permission.
    if (SameText(ExtractFileExt(path), ".desktop")) return true;
    std::error_code error;
    // The overload with an error code reports a failure instead of throwing; a file whose status
    // can't be read then counts as one that runs something.
    const auto permissions = std::filesystem::status(std::filesystem::path(path), error).permissions();
    using std::filesystem::perms;
    // One execute bit of the three is enough: mode 0644 may be shown, 0744 may not.
    return error || (permissions & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none;
}

}  // namespace

TV_PUBLISHED_AS(TLinkTool, TLinkToolClass)
{
    PropCursor("Cursor", &TLinkTool::Cursor, &TLinkTool::SetCursor, crHandPoint);
    Prop("Hint", &TLinkTool::Hint, &TLinkTool::SetHint, String());
    Prop("URL", &TLinkTool::URL, &TLinkTool::SetURL, String());
}

TLinkTool::TLinkTool(TComponent* owner) : TAnnotationTool(owner)
{
    SetCursor(crHandPoint);
    Shape()->PresetTransparent(true);
    TZebShadow& shadow = *Shape()->Shadow();
    shadow.InitDefaults(false, shadow.Color(), shadow.LargestSize());
    Shape()->Font()->InitColor(clNavy);
    Shape()->Font()->InitStyle(TFontStyles{fsUnderline});
}

TLinkTool::~TLinkTool() = default;

void TLinkTool::Assign(TPersistent* source)
{
    // The fields are copied directly, because SetURL would also write the URL into an empty text.
    if (auto* s = dynamic_cast<TLinkTool*>(source)) {
        hint_ = s->hint_;
        url_ = s->url_;
    }
    TAnnotationTool::Assign(source);
}

void TLinkTool::SetURL(const String& value)
{
    url_ = value;
    // Only an empty text is filled, so a caption set earlier survives, and a later change of URL
    // leaves the text as it is.
    if (Text().empty() && !url_.empty()) SetText(url_);
}

String TLinkTool::Address() const { return LinkAddress(url_, Text()); }

void TLinkTool::SetActive(bool value)
{
    if (!value) restoreHint();
    TAnnotationTool::SetActive(value);
}

void TLinkTool::SetParentChart(TCustomAxisPanel* value)
{
    // restoreHint works on ParentChart(), so it has to run before the base class switches to the
    // new chart.
    if (value != ParentChart()) restoreHint();
    TAnnotationTool::SetParentChart(value);
}

void TLinkTool::ChartDrawStage(TChartDrawStage stage)
{
    TAnnotationTool::ChartDrawStage(stage);
    if (stage == cdsMouseLeave) restoreHint();
}

void TLinkTool::restoreHint()
{
    if (!hintShown_) return;
    hintShown_ = false;
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || chart->IsDestroying()) return;
    Application->CancelHint();
    // A hint that something else has set on the chart meanwhile is left alone.
    if (chart->Hint() == hint_) chart->SetHint(savedHint_);
}

void TLinkTool::HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y)
{
    TAnnotationTool::HandleMouse(kind, button, shift, x, y);
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !Active()) return;
    if (kind == tmkDown && button == mbLeft && ContainsPoint(x, y)) {
        chart->SetMouseHandled(true);
        if (const String address = Address(); !address.empty()) OpenLinkAddress(chart, address);
    } else if (kind == tmkMove && !hint_.empty()) {
        const bool inside = ContainsPoint(x, y);
        if (inside && chart->Hint() != hint_) {
            Application->CancelHint();
            chart->SetShowHint(true);
            // Saved only on the first showing; if the chart's hint is replaced while the link's
            // counts as shown, the one saved first is still the one to go back to.
            if (!hintShown_) savedHint_ = chart->Hint();
            chart->SetHint(hint_);
            hintShown_ = true;
            // Without a parent the chart's own Left and Top are added instead: x 10 in a chart at
            // Left 200 gives 210.
            const TPoint at = chart->Parent() ? chart->ClientToScreen({x, y}) : TPoint{x + chart->Left(), y + chart->Top()};
            Application->ActivateHint(chart, at);
        } else if (!inside && chart->Hint() == hint_) {
            restoreHint();
        }
    }
}

String LinkAddress(const String& url, const String& text)
{
    // A URL wins over the text and is returned without a check of its form; the text must start as
    // a web address, so a plain caption gives no address and a click on it opens nothing.
    if (String address = Trim(url); !address.empty()) return address;
    const String trimmed = Trim(text);
    return startsWithAny(trimmed, {"www.", "http://", "https://"}) ? trimmed : String();
}

void OpenLinkAddress(TWinControl* window, const String& address)
{
    String document = address;
    if (StartsText("www.", document)) document = "http://" + document;
    const bool web = startsWithAny(document, {"http://", "https://", "ftp://", "mailto:"});
    // The file must exist before its permissions are looked at; web and mail addresses skip both
    // tests.
    if (!web && (!FileExists(document) || runsSomething(document)))
        throw ChartException("The link \"" + address + "\" is neither a web or mail address nor a document to show; it is not opened.");
    // Results up to 32 mean failure, as with the Windows ShellExecute call.
    if (OpenWithShell(window, document) <= 32)
        throw ChartException("The desktop could not open the link \"" + address + "\".");
}
