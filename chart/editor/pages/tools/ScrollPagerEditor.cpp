/*
 * Edits a scroll pager along with the sub-chart tool, colour band and line pointers it holds.
 * FormShow lets the series tool page do its part, then keeps the pager in pager_, which the tab
 * handlers depend on. Plain settings go through this page's own bindings. The heavier pages are
 * created on the first visit to their tab and handed the part of the pager they edit.
 */
#include "chart/editor/pages/tools/ScrollPagerEditor.h"

#include <cstdint>

#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/editor/pages/tools/ColorBandToolEditor.h"
#include "chart/editor/pages/tools/SubChartEditor.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ScrollPagerTool.h"
#include "chart/tools/SubChartTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"

TV_PUBLISHED(TScrollPagerEditor)
{
    Method("FormCreate", &TScrollPagerEditor::FormCreate);
    Method("FormShow", &TScrollPagerEditor::FormShow);
    Method("PageControl1Change", &TScrollPagerEditor::PageControl1Change);
    Method("PagePointersChange", &TScrollPagerEditor::PagePointersChange);
}

TScrollPagerEditor::TScrollPagerEditor(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    RegisterEditorResources();
    InitDerivedPage("TScrollPagerEditor");
}

void TScrollPagerEditor::Loaded()
{
    TSeriesToolEditor::Loaded();
    TScrollPagerEditorControls::FindControls(*this);
    // A set of bindings separate from the base page's, read by this class in FormShow.
    bindings_ = new TPropertyBindings(this);
    // The ratio goes in whole steps: typed text is taken while it is one in the arrows' range,
    // leaving the box refuses other text.
    bindings_->Bind(udDivision, "DivisionRatio");
    bindings_->Bind(CBAlign, "Align");
    bindings_->Bind(CBNoLimitDrag, "NoLimitDrag");
}

void TScrollPagerEditor::FormCreate(TObject* Sender)
{
    TSeriesToolEditor::FormCreate(Sender);
    // Starts on the options tab, so none of the embedded pages has to be built for the opening
    // view.
    PageControl1->SetActivePage(tsOptions);
}

void TScrollPagerEditor::FormShow(TObject* Sender)
{
    TSeriesToolEditor::FormShow(Sender);
    // Stays null for a tool of another class; both tab handlers then return before touching it.
    pager_ = dynamic_cast<TScrollPagerTool*>(Tool());
    // The highlight button is linked inside the read because it depends on the pager being shown.
    bindings_->Read(pager_, [this] { BHighlight->LinkProperty(pager_, "PointerHighlightColor"); });
}

void TScrollPagerEditor::PageControl1Change(TObject*)
{
    if (!pager_) return;
    TTabSheet* tab = PageControl1->ActivePage();
    // The kept pointer marks the page as built, so returning to the tab does not create a second
    // one.
    if (tab == tsSubChartTool && !subChartPage_) {
        subChartPage_ = new TSubChartEditor(this);
        subChartPage_->SetAlign(alClient);
        // The tool's address is handed over as an integer. It passes through intptr_t, which can
        // hold a pointer, and is then widened to the 64 bits the call is given.
        EmbedEditorForm(*subChartPage_, *tsSubChartTool,
                        static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(pager_->SubChartTool())));
    } else if (tab == tsColorBandTool && !bandPage_) {
        bandPage_ = new TColorBandToolEditor(this);
        bandPage_->SetAlign(alClient);
        EmbedEditorForm(*bandPage_, *tsColorBandTool,
                        static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(pager_->ColorBandTool())));
    } else if (tab == TabPointers) {
        // The inner page control has its own handler, called here so that its front tab is filled
        // as soon as the outer tab opens.
        PagePointersChange(PagePointers);
    }
}

void TScrollPagerEditor::PagePointersChange(TObject*)
{
    if (!pager_) return;
    TTabSheet* tab = PagePointers->ActivePage();
    // Here the tab itself tells whether it was built: one that already holds a control is left as
    // it is.
    if (!tab || tab->ControlCount() > 0) return;
    // Any tab other than TabStart gets the end line's pointer, so a third tab would need its own
    // case.
    EmbedPointerEditor(tab == TabStart ? pager_->StartLinePointer() : pager_->EndLinePointer(), *tab);
}

void RegisterScrollPagerEditor() { RegisterInControlGroup(TScrollPagerEditor::StaticClass()); }
