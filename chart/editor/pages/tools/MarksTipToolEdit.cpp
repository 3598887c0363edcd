/*
 * Connects the mark tips tool to its page. Loaded looks up the controls and ties them by property
 * name, so simple settings need no handlers here. FormCreate fills the style list, and FormShow
 * reads the tool and renames the selector's first entry. The tip's format editor is built later,
 * when its tab is first opened with a mark tips tool as the subject.
 */
#include "chart/editor/pages/tools/MarksTipToolEdit.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/SeriesPage.h"
#include "chart/core/StringsShape.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/tools/NearestTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/rtl/StringList.h"

TV_PUBLISHED(TMarksTipToolEdit)
{
    Method("FormCreate", &TMarksTipToolEdit::FormCreate);
    Method("FormShow", &TMarksTipToolEdit::FormShow);
    Method("PageControl1Change", &TMarksTipToolEdit::PageControl1Change);
}

TMarksTipToolEdit::TMarksTipToolEdit(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TMarksTipToolEdit");
}

void TMarksTipToolEdit::Loaded()
{
    TSeriesToolEditor::Loaded();
    TMarksTipToolEditControls::FindControls(*this);
    Bindings().Bind(CBMarkStyle, "Style");
    Bindings().Bind(RGMouseAction, "MouseAction");
    Bindings().Bind(UDDelay, "MouseDelay");
    Bindings().Bind(UDHideDelay, "HideDelay");
    Bindings().Bind(CBSystem, "SystemHints");
}

void TMarksTipToolEdit::FormCreate(TObject* Sender)
{
    TSeriesToolEditor::FormCreate(Sender);
    // Filled only while the list is empty, so names already in it are not added twice.
    if (CBMarkStyle->Items()->Count() == 0) GetMarkStyleNames(*CBMarkStyle->Items());
}

void TMarksTipToolEdit::FormShow(TObject*)
{
    ReadTool([this] {
        // Entry 0 is relabelled in place, so the series below it keep their indexes; an empty list
        // has no entry 0 to replace.
        if (CBSeries->Items()->Count() > 0) CBSeries->Items()->Put(0, "(all)");
    });
}

void TMarksTipToolEdit::PageControl1Change(TObject*)
{
    auto* tips = dynamic_cast<TMarksTipTool*>(Tool());
    // A non-null formatEditor_ marks the tab as built, so later visits leave it alone.
    if (!tips || PageControl1->ActivePage() != TabFormat || formatEditor_) return;
    formatEditor_ = EmbedTextShapeEditor(tips->Format(), *TabFormat);
    // The Text tab is hidden here; both the editor and its tab are tested for null first.
    if (formatEditor_ && formatEditor_->TabText) formatEditor_->TabText->SetTabVisible(false);
}

void RegisterMarksTipToolEdit() { RegisterInControlGroup(TMarksTipToolEdit::StaticClass()); }
