/*
 * Shows a chart full screen by moving it into a borderless form of its own and later putting it
 * back. goFullScreen saves the chart's parent, bounds and alignment, and restore undoes the move.
 * Switching off, closing the window, changing the chart and destroying the tool or the window all
 * lead to restore. A non-null window_ means the chart is out, and clearing it first makes repeated
 * calls harmless.
 */
#include "chart/tools/FullScreenTool.h"

#include "chart/core/AxisPanel.h"
#include "chart/core/ZebProCo.h"
#include "platform/classes/Published.h"
#include "platform/forms/Forms.h"

namespace {

class TFullScreenToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String GalleryName() const override { return TxtFullScreen; }
    String GalleryHint() const override { return TxtShowChartMaximizedToFull; }
};

}  // namespace

TV_PUBLISHED_AS(TFullScreenTool, TFullScreenToolClass)
{
    Prop("Active", &TFullScreenTool::Active, &TFullScreenTool::SetActive, false);
    Prop("ReleaseKey", &TFullScreenTool::ReleaseKey, &TFullScreenTool::SetReleaseKey, Word{27});
    Prop("OnReset", &TFullScreenTool::OnReset, &TFullScreenTool::SetOnReset);
}

// Starts inactive, matching the default declared for Active. The qualified call skips the
// override, which would act on the window.
TFullScreenTool::TFullScreenTool(TComponent* owner) : TZebCustomTool(owner) { TZebCustomTool::SetActive(false); }

TFullScreenTool::~TFullScreenTool()
{
    if (window_) restore();
}

void TFullScreenTool::BeforeDestruction()
{
    if (window_) restore();
    TZebCustomTool::BeforeDestruction();
}

void TFullScreenTool::SetParentChart(TCustomAxisPanel* value)
{
    // restore works on ParentChart(), so it must run before the base switches charts. The tool
    // then turns inactive, so the new chart is not shown full screen by itself.
    if (window_ && value != ParentChart()) {
        restore();
        TZebCustomTool::SetActive(false);
    }
    TZebCustomTool::SetParentChart(value);
}

void TFullScreenTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TFullScreenTool*>(source)) releaseKey_ = s->releaseKey_;
    TZebCustomTool::Assign(source);
}

void TFullScreenTool::SetActive(bool value)
{
    const bool was = Active();
    TZebCustomTool::SetActive(value);
    // While loading or designing, only the flag changes and the chart stays where it is.
    if (value == was || IsLoading() || IsDesigning()) return;
    if (value)
        goFullScreen();
    else
        restore();
}

void TFullScreenTool::goFullScreen()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || window_) return;
    savedParent_ = chart->Parent();
    // Asks to be told when the old parent is freed, so Notification can drop the pointer before
    // restore would use it.
    if (savedParent_) savedParent_->FreeNotification(this);
    savedAlign_ = chart->Align();
    savedBounds_ = chart->BoundsRect();
    window_ = new TForm(nullptr);
    window_->FreeNotification(this);
    window_->SetTag(reinterpret_cast<Int64>(this));
    window_->SetKeyPreview(true);
    window_->SetBorderStyle(bsNone);
    const TRect desktop{0, 0, Screen->Width(), Screen->Height()};
    window_->SetBoundsRect(desktop);
    // Alignment is removed first, as an aligned control takes its bounds from its parent instead
    // of from SetBoundsRect.
    chart->SetAlign(alNone);
    chart->SetParent(window_);
    chart->SetBoundsRect(desktop);
    window_->SetOnKeyUp(TKeyEvent(this, &TFullScreenTool::windowKeyUp));
    window_->SetOnCloseQuery(TCloseQueryEvent(this, &TFullScreenTool::windowCloseQuery));
    // Set again for each showing, because an earlier window that closed by itself left it false.
    freeWindow_ = true;
    window_->Show();
}

void TFullScreenTool::restore()
{
    TCustomAxisPanel* chart = ParentChart();
    TForm* window = window_;
    if (!window) return;
    // Cleared before anything else, and the handlers are unhooked, so nothing below can lead back
    // into a second restore.
    window_ = nullptr;
    window->RemoveFreeNotification(this);
    window->SetTag(0);
    window->SetOnKeyUp({});
    window->SetOnCloseQuery({});
    // The window frees its children: the chart must be off it first, even a chart being freed.
    if (chart && chart->Parent() == window) {
        if (chart->IsDestroying() || chart->TornDown()) {
            chart->SetParent(nullptr);
        } else {
            // The parent comes before the bounds, which are relative to it, and the alignment
            // comes last. If the old parent is gone, the chart is left without one.
            chart->SetParent(savedParent_ && !savedParent_->IsDestroying() ? savedParent_ : nullptr);
            chart->SetBoundsRect(savedBounds_);
            chart->SetAlign(savedAlign_);
        }
    }
    if (savedParent_) savedParent_->RemoveFreeNotification(this);
    savedParent_ = nullptr;
    if (freeWindow_) TObject::Free(window);
    // A handler's object may be going with the tool.
    if (onReset_ && !IsDestroying()) onReset_(this);
}

void TFullScreenTool::Notification(TComponent* component, TOperation operation)
{
    TZebCustomTool::Notification(component, operation);
    if (operation != opRemove) return;
    // Dropped before the window is checked, so a restore never hands the chart to a parent being
    // freed.
    if (component == savedParent_) savedParent_ = nullptr;
    if (component == window_) {
        // The window goes by other hands: give the chart back before its children are freed.
        freeWindow_ = false;
        restore();
        TZebCustomTool::SetActive(false);
    }
}

void TFullScreenTool::windowKeyUp(TObject*, Word& key, TShiftState)
{
    if (!Active() || key != releaseKey_) return;
    SetActive(false);
    key = 0;
}

void TFullScreenTool::windowCloseQuery(TObject*, bool& canClose)
{
    canClose = true;
    // The window is closing by itself: freed once its close has run.
    TForm* window = window_;
    // Keeps restore from freeing the window inside its own close handler. The local pointer is
    // needed because restore clears window_, and Release defers the freeing until the handler has
    // returned.
    freeWindow_ = false;
    SetActive(false);
    if (window) window->Release();
}
