/*
 * Edits the picture of a chart image tool: loading or clearing it, filtering it, saving it to a
 * file, and setting the border pen. FormShow and Button1Click both end in refreshImage, which
 * reads the tool and sets clears_, the flag that decides what the next click of Button1 does. The
 * click handlers do nothing when image() gives null.
 */
#include "chart/editor/pages/tools/ChartImageToolEditor.h"

#include "chart/canvas/ZebPicture.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/SeriesAreaTools.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/graphics/Graphic.h"

TV_PUBLISHED(TChartImageToolEditor)
{
    Method("FormShow", &TChartImageToolEditor::FormShow);
    Method("Button1Click", &TChartImageToolEditor::Button1Click);
    Method("Button2Click", &TChartImageToolEditor::Button2Click);
    Method("BSaveClick", &TChartImageToolEditor::BSaveClick);
    Method("PageControl1Change", &TChartImageToolEditor::PageControl1Change);
}

TChartImageToolEditor::TChartImageToolEditor(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TChartImageToolEditor");
}

void TChartImageToolEditor::Loaded()
{
    TSeriesToolEditor::Loaded();
    TChartImageToolEditorControls::FindControls(*this);
}

void TChartImageToolEditor::FormShow(TObject*)
{
    ReadTool([this] {
        if (image()) refreshImage();
    });
}

// Null when there is no tool or it is of another class, hence the tests in the callers.
TChartImageTool* TChartImageToolEditor::image() const { return dynamic_cast<TChartImageTool*>(Tool()); }

// Uses the tool without a null test, so callers must check image() first.
void TChartImageToolEditor::refreshImage()
{
    TChartImageTool* tool = image();
    clears_ = tool->Picture()->HasGraphic();
    Button1->SetCaption(clears_ ? "Clea&r" : "B&rowse...");
    if (clears_)
        Image1->Picture()->Assign(tool->Picture());
    else
        Image1->Picture()->Assign(nullptr);
    BSave->SetEnabled(clears_);
}

void TChartImageToolEditor::Button1Click(TObject*)
{
    TChartImageTool* tool = image();
    if (!tool) return;
    if (clears_) {
        tool->SetPicture(nullptr);
        tool->InvalidateChart();
    } else {
        const String file = SelectPictureFile(this);
        // An empty name means there is no file to load: the picture, the flag and the caption stay
        // as they were.
        if (file.empty()) return;
        tool->Picture()->LoadFromFile(file);
        tool->InvalidateChart();
    }
    refreshImage();
}

void TChartImageToolEditor::Button2Click(TObject*)
{
    TChartImageTool* tool = image();
    if (tool && EditPictureFilters(this, tool->Picture())) tool->InvalidateChart();
}

void TChartImageToolEditor::BSaveClick(TObject*)
{
    TChartImageTool* tool = image();
    // Asks the picture itself and not clears_, because Graphic() is dereferenced in the same
    // statement.
    if (tool && tool->Picture()->HasGraphic()) SaveGraphicAs(this, *tool->Picture()->Graphic());
}

void TChartImageToolEditor::PageControl1Change(TObject*)
{
    TChartImageTool* tool = image();
    if (tool && PageControl1->ActivePage() == TabBorder) EmbedPenTabOnce(*TabBorder, tool->Pen());
}

void RegisterChartImageToolEditor() { RegisterInControlGroup(TChartImageToolEditor::StaticClass()); }
