/*
 * Holds four tool pages built on the common axis-tool page: colour line, axis arrow, grid band and
 * axis scroll. Each constructor reads its description through InitDerivedPage, Loaded finds the
 * controls and adds the bindings, and FormShow calls ReadTool and then hides the inherited pen
 * button. Pen, brush and annotation editors are embedded when their tab is opened, so the
 * page-change handlers must cope with repeated calls. The colour line page can also serve as the
 * editor of a band's edge, in a reduced form.
 */
#include "chart/editor/pages/tools/AxisToolPages.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/tools/AnnotationToolEdit.h"
#include "chart/editor/pages/tools/AxisBreaksEditor.h"
#include "chart/editor/pages/tools/ColorBandToolEditor.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/GridBandTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Strings.h"

// ---- colour line ----

TV_PUBLISHED(TColorLineToolEditor)
{
    Method("FormCreate", &TColorLineToolEditor::FormCreate);
    Method("FormShow", &TColorLineToolEditor::FormShow);
    Method("PageControl1Change", &TColorLineToolEditor::PageControl1Change);
    Method("Timer1Timer", &TColorLineToolEditor::Timer1Timer);
}

// As in the other pages here, the description is read from this constructor, so that the Loaded
// override below is reached and not just the base's.
TColorLineToolEditor::TColorLineToolEditor(TComponent* owner) : TAxisToolEditor(owner, nullptr)
{
    InitDerivedPage("TColorLineToolEditor");
}

void TColorLineToolEditor::Loaded()
{
    TAxisToolEditor::Loaded();
    TColorLineToolEditorControls::FindControls(*this);
    // The value is a number typed as text; the style enables it.
    Bindings().Bind(EValue, "Value", NumberText());
    // The value can be typed only for the custom style. The callback follows a write to the line,
    // so it uses Line() without a null test.
    Bindings().Bind(CBStyle, "Style", {.AfterWrite = [this] { EValue->SetEnabled(Line()->Style() == clCustom); }});
    Bindings().Bind(CBAllowDrag, "AllowDrag");
    Bindings().Bind(CBDragRepaint, "DragRepaint");
    Bindings().Bind(CBNoLimitDrag, "NoLimitDrag");
    Bindings().Bind(CBDraw3D, "Draw3D");
    Bindings().Bind(CBDrawBehind, "DrawBehind");
    Bindings().Bind(CBAnnValue, "AnnotationValue");
}

TColorLineTool* TColorLineToolEditor::Line() const { return dynamic_cast<TColorLineTool*>(Tool()); }

void TColorLineToolEditor::FormCreate(TObject* Sender) { TAxisToolEditor::FormCreate(Sender); }

void TColorLineToolEditor::FormShow(TObject*)
{
    ReadTool();
    // Hidden after ReadTool, because the axis page decides on the button's visibility itself. The
    // pen is edited on the border tab instead.
    BPen->SetVisible(false);
}

void TColorLineToolEditor::PageControl1Change(TObject*)
{
    // A band's edge page opens its border tab before it was shown.
    TColorLineTool* line = Line() ? Line() : TaggedSubject<TColorLineTool>();
    // Neither a subject nor a tagged line: the tabs stay empty and a later call can still fill
    // them.
    if (!line) return;
    TTabSheet* tab = PageControl1->ActivePage();
    if (tab == TabBorder) EmbedPenTabOnce(*TabBorder, line->Pen());
    // The page is remembered so that it is built once. The last argument hides the annotation's
    // own position tab.
    if (tab == TabAnnotation && !annotationPage_)
        annotationPage_ = EmbedAnnotationPage(line->Annotation(), *TabAnnotation, false);
}

void TColorLineToolEditor::Timer1Timer(TObject*)
{
    // One tick is enough; it opens the border tab after PrepareBandLine has hidden the others.
    Timer1->SetEnabled(false);
    PageControl1->SetActivePage(TabBorder);
    // Called directly, so the pen editor is built even if setting the active tab raises no event.
    PageControl1Change(PageControl1);
}

// Reduces the page to what a band's edge needs: the top panel and the value and options tabs go.
// The timer then leads through Timer1Timer to PageControl1Change, which may run before the page
// has read its subject.
void TColorLineToolEditor::PrepareBandLine()
{
    PanelTop->SetVisible(false);
    TabValue->SetTabVisible(false);
    TabOptions->SetTabVisible(false);
    Timer1->SetEnabled(true);
}

// ---- axis arrow ----

TV_PUBLISHED(TAxisArrowToolEditor)
{
    Method("FormCreate", &TAxisArrowToolEditor::FormCreate);
    Method("FormShow", &TAxisArrowToolEditor::FormShow);
    Method("PageControl1Change", &TAxisArrowToolEditor::PageControl1Change);
}

TAxisArrowToolEditor::TAxisArrowToolEditor(TComponent* owner) : TAxisToolEditor(owner, nullptr)
{
    InitDerivedPage("TAxisArrowToolEditor");
}

void TAxisArrowToolEditor::Loaded()
{
    TAxisToolEditor::Loaded();
    TAxisArrowToolEditorControls::FindControls(*this);
    Bindings().Bind(UDLength, "Length");
    Bindings().Bind(CBPos, "Position");
    Bindings().Bind(UDScroll, "ScrollPercent");
    Bindings().Bind(CBInv, "ScrollInverted");
    Bindings().Bind(UDSize, "SizePercent");
    Bindings().Bind(UDWidth, "HeadWidth");
}

void TAxisArrowToolEditor::FormCreate(TObject* Sender)
{
    TAxisToolEditor::FormCreate(Sender);
    // Starts on a tab that needs no embedded editor, so nothing has to be built before a tool is
    // read.
    PageControl1->SetActivePage(TabOptions);
}

void TAxisArrowToolEditor::FormShow(TObject*)
{
    ReadTool();
    // The border tab offers the pen, so the inherited button would be a second way to it.
    BPen->SetVisible(false);
}

void TAxisArrowToolEditor::PageControl1Change(TObject*)
{
    auto* arrow = dynamic_cast<TAxisArrowTool*>(Tool());
    if (!arrow) return;
    TTabSheet* tab = PageControl1->ActivePage();
    // Both helpers embed their editor once, so returning to a tab keeps the existing one.
    if (tab == TabBorder) EmbedPenTabOnce(*TabBorder, arrow->Pen());
    if (tab == TabPattern) EmbedBrushTabOnce(*TabPattern, arrow->Brush());
}

// ---- grid band ----

TV_PUBLISHED(TGridBandToolEdit)
{
    Method("FormCreate", &TGridBandToolEdit::FormCreate);
    Method("FormShow", &TGridBandToolEdit::FormShow);
    Method("PageControl1Change", &TGridBandToolEdit::PageControl1Change);
}

TGridBandToolEdit::TGridBandToolEdit(TComponent* owner) : TAxisToolEditor(owner, nullptr)
{
    InitDerivedPage("TGridBandToolEdit");
}

void TGridBandToolEdit::Loaded()
{
    TAxisToolEditor::Loaded();
    TGridBandToolEditControls::FindControls(*this);
    // The label given with each bar shows its value, and each path leads to one of the tool's two
    // bands.
    Bindings().Bind(TBTransp1, "Band1.Transparency", {.ValueLabel = LTransp1});
    Bindings().Bind(TBTransp2, "Band2.Transparency", {.ValueLabel = LTransp2});
}

TGridBandTool* TGridBandToolEdit::band() const { return dynamic_cast<TGridBandTool*>(Tool()); }

void TGridBandToolEdit::FormCreate(TObject* Sender)
{
    TAxisToolEditor::FormCreate(Sender);
    BPen->SetVisible(false);
}

void TGridBandToolEdit::FormShow(TObject*)
{
    // The bars are set up inside the read, while changes to the controls are not taken for the
    // user's edits.
    ReadTool([this] {
        if (TGridBandTool* tool = band()) {
            SetupTransparencyBar(*TBTransp1, *LTransp1, tool->Band1()->Transparency());
            SetupTransparencyBar(*TBTransp2, *LTransp2, tool->Band2()->Transparency());
        }
    });
    BPen->SetVisible(false);
    if (!band()) return;
    PageControl1->SetActivePage(TabBand1);
    // Called directly so that the first band's brush editor is there at once; the second band's
    // waits until its tab is opened.
    PageControl1Change(PageControl1);
}

void TGridBandToolEdit::PageControl1Change(TObject*)
{
    TGridBandTool* tool = band();
    if (!tool) return;
    // Each band tab holds its top panel; its brush editor goes below it once.
    TTabSheet* tab = PageControl1->ActivePage();
    // A tab begins with one control, its top panel, so the count of 1 lets the embedding go ahead.
    // The brush editor makes it 2, and later visits return here. Another control added to the tab
    // in the form would need this limit raised.
    if (!tab || tab->ControlCount() > 1) return;
    if (tab == TabBand1) EmbedBrushEditor(tool->Band1(), *TabBand1);
    if (tab == TabBand2) EmbedBrushEditor(tool->Band2(), *TabBand2);
}

// ---- axis scroll ----

TV_PUBLISHED(TAxisScrollEditor) { Method("FormShow", &TAxisScrollEditor::FormShow); }

TAxisScrollEditor::TAxisScrollEditor(TComponent* owner) : TAxisToolEditor(owner, nullptr)
{
    InitDerivedPage("TAxisScrollEditor");
}

void TAxisScrollEditor::Loaded()
{
    TAxisToolEditor::Loaded();
    TAxisScrollEditorControls::FindControls(*this);
    // These two check boxes are all the page adds, so it needs no handlers beyond FormShow.
    Bindings().Bind(CBInverted, "ScrollInverted");
    Bindings().Bind(CBLimit, "Limit");
}

void TAxisScrollEditor::FormShow(TObject*)
{
    ReadTool();
    // Again after ReadTool, which would otherwise have the last word on the button.
    BPen->SetVisible(false);
}

// Also registers the colour band and axis breaks pages, which are defined elsewhere, so one call
// covers the whole group of axis tools.
void RegisterAxisToolPages()
{
    RegisterInControlGroup(TColorLineToolEditor::StaticClass());
    RegisterInControlGroup(TAxisArrowToolEditor::StaticClass());
    RegisterInControlGroup(TGridBandToolEdit::StaticClass());
    RegisterInControlGroup(TAxisScrollEditor::StaticClass());
    RegisterColorBandToolEditor();
    RegisterAxisBreaksEditor();
}
