/*
 * Lists a chart's tools and edits the selected one in a page form created from the tool's class
 * and embedded beside the list. Each row carries its tool as the row object, so handlers reach the
 * tool through SelectedTool and showTool then swaps the embedded page. The page and its tool are
 * kept as a pair in editor_ and editorTool_, which are set and cleared together. Adding, deleting,
 * cloning or moving a tool changes the chart first or alongside the rows, then selects a row
 * again. StartToolsPageUnit must run before the modal hook can be used.
 */
#include "chart/editor/ToolsPage.h"

#include "chart/canvas/CanvasServices.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/UnitStarts.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/ToolsGallery.h"
#include "chart/editor/pages/tools/ToolPagesUnit.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Menus.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/Splitter.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/StringList.h"

// Empty until StartToolsPageUnit runs and again after the last stop. Calling an empty
// std::function throws, so a caller has to test it first.
TEditToolModalHook EditToolModalHook;

namespace {

// Client size of a tool's page opened as a dialog: pages embed pen, brush and text editors.
constexpr int ToolDialogWidth = 600;
constexpr int ToolDialogHeight = 600;

// The caption depends on the class alone, so two tools of one class read the same in the list and
// are told apart by the row object.
String galleryNameOf(const TZebCustomTool& tool) { return ToolClassInfo(tool.ClassType()).Name; }

// The page of the tool's class, owned by owner; nullptr when the class names none or it is unknown.
TCustomForm* createToolPage(TComponent* owner, const TZebCustomTool& tool)
{
    const TMetaClass* cls = FindControlGroupClass(EditorFormClassNameOf(tool.ClassType()));
    return cls ? dynamic_cast<TCustomForm*>(cls->CreateInstance(owner)) : nullptr;
}

// The page learns its tool from the form's Tag, which is set before ShowModal so that it is in
// place when the show handler runs. A null tool or a class without a page opens nothing.
void editToolModal(TCustomForm* owner, TZebCustomTool* tool)
{
    if (!tool) return;
    TCustomForm* form = createToolPage(owner, *tool);
    if (!form) return;
    form->SetAlign(alNone);
    GrowClientTo(*form, ToolDialogWidth, ToolDialogHeight);
    CenterEditorForm(*form);
    form->SetTag(reinterpret_cast<std::int64_t>(tool));
    LocalizeControl(*form);
    form->ShowModal();
    form->Free();
}

TUnitStarts toolsPageStarts;

}  // namespace

// One listed tool owned by the chart is enough to make the chart the owner; otherwise
// GetSeriesOwner decides. A list without a chart yields a tool with no owner and therefore no
// name, since the name is made unique among an owner's components.
TZebCustomTool* CreateChartTool(TChartTools& tools, const TMetaClass& cls, const String& baseName)
{
    TCustomAxisPanel* chart = tools.Chart();
    TComponent* owner = chart ? chart->GetSeriesOwner() : nullptr;
    for (TZebCustomTool* tool : tools)
        if (chart && tool->Owner() == chart) owner = chart;
    auto* tool = static_cast<TZebCustomTool*>(cls.CreateComponent(owner));
    // With a chart the tool joins through its parent link; a list that has no chart takes it
    // directly.
    if (chart)
        tool->SetParentChart(chart);
    else
        tools.AddTool(tool);
    if (owner) tool->SetName(UniqueComponentName(owner, baseName));
    return tool;
}

void DrawToolClassRow(TListBox& list, int index, TRect rect, TOwnerDrawState state, const TBitmap* picture)
{
    (void)index;
    TCanvas& c = *list.Canvas();
    const bool focused = list.Focused();
    c.Brush()->SetStyle(bsSolid);
    // A selected row is drawn in the highlight colour while the list has the focus and in the
    // inactive caption colour otherwise. A focused but unselected row also gets the inactive
    // colour, yet keeps the list's own text colour.
    if (state.Selected && focused)
        c.Brush()->SetColor(clHighlight);
    else if (state.Selected || state.Focused)
        c.Brush()->SetColor(clInactiveCaption);
    else
        c.Brush()->SetColor(list.Color());
    c.FillRect(rect);
    if (picture) c.Draw(rect.Left + 2, rect.Top + 1, const_cast<TBitmap*>(picture));
    c.Font()->SetColor(state.Selected ? clHighlightText : list.Font()->Color());
    // A clear brush keeps TextOut from painting a box over the row background. The text starts 20
    // pixels right of the picture, so a picture up to that width stays clear of it.
    c.Brush()->SetStyle(bsClear);
    c.TextOut(rect.Left + 22, rect.Top + 2, list.Items()->Get(index));
}

TV_PUBLISHED(TFormZebTools)
{
    Method("FormShow", &TFormZebTools::FormShow);
    Method("LBToolsClick", &TFormZebTools::LBToolsClick);
    Method("LBToolsDrawItem", &TFormZebTools::LBToolsDrawItem);
    Method("BAddClick", &TFormZebTools::BAddClick);
    Method("BDeleteClick", &TFormZebTools::BDeleteClick);
    Method("BCloneClick", &TFormZebTools::BCloneClick);
    Method("CBActiveClick", &TFormZebTools::CBActiveClick);
    Method("BMoveUpClick", &TFormZebTools::BMoveUpClick);
    Method("BMoveDownClick", &TFormZebTools::BMoveDownClick);
}

TFormZebTools::TFormZebTools(TComponent* owner) : TForm(owner)
{
    // Must come first: the move buttons used below are bound to their fields while the form is
    // being set up.
    InitEditorForm(*this, "TFormZebTools");
    TBitmap up, down;
    LoadArrowBitmaps(up, down);
    BMoveUp->SetGlyph(&up);
    BMoveDown->SetGlyph(&down);
}

TFormZebTools::~TFormZebTools() = default;

void TFormZebTools::BeforeDestruction()
{
    // The page goes while this form and its controls are still whole, before the base class starts
    // tearing down.
    freeEditor();
    TForm::BeforeDestruction();
}

void TFormZebTools::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    // Covers a page destroyed by someone other than freeEditor, so that editor_ and editorTool_ do
    // not dangle.
    if (operation == opRemove && component == editor_) {
        editor_ = nullptr;
        editorTool_ = nullptr;
    }
}

void TFormZebTools::Loaded()
{
    TForm::Loaded();
    TFormZebToolsControls::FindControls(*this);
}

void TFormZebTools::VisibleChanged()
{
    TForm::VisibleChanged();
    if (auto* parent = Parent()) parent->Invalidate();
}

TZebCustomTool* TFormZebTools::SelectedTool() const
{
    const int row = LBTools->ItemIndex();
    return row < 0 ? nullptr : static_cast<TZebCustomTool*>(LBTools->Items()->Objects(row));
}

void TFormZebTools::FormShow(TObject*)
{
    // A list given through SetTools wins; the Tag is read just when none was set.
    if (!tools_) tools_ = reinterpret_cast<TChartTools*>(Tag());
    // Centres the check box on the Add button: with a top of 4 and heights of 25 and 17, it lands
    // at 4 + 8 / 2 = 8.
    CBActive->SetTop(BAdd->Top() + (BAdd->Height() - CBActive->Height()) / 2);
    PBottom->Hide();
    fillTools();
    if (LBTools->Count() > 0)
        selectRow(0);
    else
        updateButtons();
    PBottom->SetCursor(crHandPoint);
    LocalizeControl(*this);
}

void TFormZebTools::fillTools()
{
    PBottom->SetCaption(String());
    LBTools->Clear();
    // Tools that hide from the editor get no row, so a row number is not an index into tools_.
    if (tools_)
        for (TZebCustomTool* tool : *tools_)
            if (tool->ShowInEditor()) LBTools->Items()->AddObject(galleryNameOf(*tool), tool);
    updateButtons();
}

void TFormZebTools::updateButtons()
{
    const int row = LBTools->ItemIndex();
    // With one row both move buttons are off; with no selection (row -1) all the buttons set here
    // are off.
    BMoveUp->SetEnabled(row > 0);
    BMoveDown->SetEnabled(row >= 0 && row < LBTools->Count() - 1);
    BDelete->SetEnabled(row >= 0);
    BClone->SetEnabled(BDelete->Enabled());
    TZebCustomTool* tool = SelectedTool();
    CBShowInEditor->SetEnabled(tool != nullptr);
}

void TFormZebTools::selectRow(int row)
{
    LBTools->SetItemIndex(row);
    showTool();
}

void TFormZebTools::freeEditor()
{
    // The fields are cleared before Free, so the removal notice that Free sends back to
    // Notification finds nothing to match.
    TCustomForm* editor = editor_;
    editor_ = nullptr;
    editorTool_ = nullptr;
    if (editor) editor->Free();
}

// Brings the page, the check box and the buttons in line with the selected row. Choosing the tool
// already shown keeps its page, with any input in it.
void TFormZebTools::showTool()
{
    TZebCustomTool* tool = SelectedTool();
    if (!tool || (editor_ && editorTool_ == tool)) return updateButtons();
    // The old page may refuse to close. The selection then returns to the row of the tool it
    // edits, found by object because row numbers can change.
    if (editor_ && !editor_->CloseQuery()) {
        const int back = LBTools->Items()->IndexOfObject(editorTool_);
        LBTools->SetItemIndex(back);
        return updateButtons();
    }
    // The handler is detached while the box takes the tool's state, so that filling it does not
    // count as a user's click and write back to the tool.
    CBActive->SetOnClick(TNotifyEvent());
    CBActive->SetChecked(tool->Active());
    CBActive->SetOnClick(TNotifyEvent(this, &TFormZebTools::CBActiveClick));
    freeEditor();
    if (TCustomForm* page = createToolPage(this, *tool)) {
        editor_ = page;
        editorTool_ = tool;
        LocalizeControl(*page);
        page->SetAlign(alClient);
        EmbedEditorForm(*page, *PanelToolEditor, reinterpret_cast<std::int64_t>(tool));
    }
    updateButtons();
}

void TFormZebTools::RefreshTools()
{
    // The test for a changed list compares the count of visible tools with the count of rows.
    int shown = 0;
    if (tools_)
        for (TZebCustomTool* tool : *tools_) shown += tool->ShowInEditor() ? 1 : 0;
    if (LBTools->Count() != shown) {
        freeEditor();
        fillTools();
        if (LBTools->Count() > 0) selectRow(0);
        return;
    }
    if (LBTools->ItemIndex() >= 0) {
        // The page is dropped first because showTool would otherwise return early for the same
        // tool and leave old values on screen. It also means the page is not asked whether it may
        // close.
        freeEditor();
        showTool();
    }
}

void TFormZebTools::LBToolsClick(TObject*) { showTool(); }

void TFormZebTools::LBToolsDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState State)
{
    auto* tool = static_cast<TZebCustomTool*>(LBTools->Items()->Objects(Index));
    DrawToolClassRow(*LBTools, Index, Rect, State,
                     tool ? ToolClassInfo(tool->ClassType()).Picture.get() : nullptr);
}

TZebCustomTool* TFormZebTools::AddNewTool()
{
    auto* gallery = new TZebToolsGallery(Owner());
    CenterEditorForm(*gallery);
    TZebCustomTool* tool = nullptr;
    // The gallery is freed on both paths. The chosen class is read and used before that, and a
    // cancelled dialog or an unset tools_ leaves the result null.
    try {
        const TMetaClass* cls = gallery->ShowModal() == mrOk ? gallery->SelectedToolClass() : nullptr;
        if (cls && tools_) tool = CreateChartTool(*tools_, *cls, "ChartTool");
    } catch (...) {
        gallery->Free();
        throw;
    }
    gallery->Free();
    return tool;
}

TZebCustomTool* TFormZebTools::CloneTool(TZebCustomTool* tool)
{
    // The copy shares the original's owner, and the parent link set next brings it to the same
    // chart.
    TZebCustomTool* copy = DuplicateTool(tool, tool->Owner());
    copy->SetParentChart(tool->ParentChart());
    return copy;
}

void TFormZebTools::BAddClick(TObject*)
{
    TZebCustomTool* tool = AddNewTool();
    if (!tool) return;
    if (OnToolAdded) OnToolAdded(tool);
    fillTools();
    if (LBTools->Count() > 0) {
        LBTools->SetItemIndex(LBTools->Count() - 1);
        if (LBTools->CanFocus()) LBTools->SetFocus();
        showTool();
    }
}

void TFormZebTools::BDeleteClick(TObject*)
{
    TZebCustomTool* tool = SelectedTool();
    if (!tool || !ConfirmDelete(galleryNameOf(*tool), this)) return;
    // Read before fillTools, which clears the list and with it the selection.
    const int row = LBTools->ItemIndex();
    if (OnToolDeleted) OnToolDeleted(tool);
    // The page goes first: a page may let go of its tool when freed.
    freeEditor();
    tool->Free();
    fillTools();
    if (row >= 2)
        LBTools->SetItemIndex(row - 1);
    else if (LBTools->Count() > 0)
        LBTools->SetItemIndex(LBTools->Count() - 1);
    BDelete->SetEnabled(LBTools->ItemIndex() >= 0);
    BClone->SetEnabled(BDelete->Enabled());
    if (LBTools->ItemIndex() >= 0) showTool();
    updateButtons();
}

void TFormZebTools::BCloneClick(TObject*)
{
    TZebCustomTool* tool = SelectedTool();
    if (!tool) return;
    TZebCustomTool* copy = CloneTool(tool);
    // The tree hears of a copy as of any added tool.
    if (OnToolAdded) OnToolAdded(copy);
    // The copy is appended without a refill, so the existing rows and their objects stay as they
    // are.
    LBTools->Items()->AddObject(galleryNameOf(*copy), copy);
    LBTools->SetItemIndex(LBTools->Count() - 1);
    showTool();
}

void TFormZebTools::CBActiveClick(TObject*)
{
    if (TZebCustomTool* tool = SelectedTool()) tool->SetActive(CBActive->Checked());
}

// The rows' own tools swap, not the list places of the rows: hidden tools lie between rows.
void TFormZebTools::moveSelected(int delta)
{
    // With tools A, H, B and H hidden, the rows are A, B; moving A down gives rows B, A and tools
    // B, H, A, so H keeps its place.
    const int row = LBTools->ItemIndex(), other = row + delta;
    if (row < 0 || other < 0 || other >= LBTools->Count() || !tools_) return;
    auto* a = static_cast<TZebCustomTool*>(LBTools->Items()->Objects(row));
    auto* b = static_cast<TZebCustomTool*>(LBTools->Items()->Objects(other));
    LBTools->Items()->Exchange(row, other);
    tools_->Exchange(a, b);
    if (a->Owner() && a->Owner() == b->Owner()) {
        // Both indexes are read before either is set, because moving one component shifts those
        // between. The swap makes sense just for tools that share an owner, hence the test above.
        const int ia = a->ComponentIndex(), ib = b->ComponentIndex();
        a->SetComponentIndex(ib);
        b->SetComponentIndex(ia);
    }
    LBTools->SetItemIndex(other);
    if (TCustomAxisPanel* chart = tools_->Chart()) chart->Invalidate();
    updateButtons();
}

void TFormZebTools::BMoveUpClick(TObject*) { moveSelected(-1); }
void TFormZebTools::BMoveDownClick(TObject*) { moveSelected(1); }

void StartToolsPageUnit()
{
    // Starts are counted: the first one registers, and the matching last stop takes the hook away
    // again.
    if (!toolsPageStarts.First()) return;
    RegisterEditorResources();
    RegisterInControlGroup(TFormZebTools::StaticClass());
    RegisterToolsGallery();
    StartToolPagesUnit();
    EditToolModalHook = editToolModal;
}

void StopToolsPageUnit()
{
    if (!toolsPageStarts.Last()) return;
    StopToolPagesUnit();
    EditToolModalHook = nullptr;
}
