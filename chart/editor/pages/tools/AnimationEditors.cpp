/*
 * Edits a property animation: its start and end values or colours, and the object and property it
 * animates. FormShow picks the tab by the animation's class and fills the controls while writes
 * are held; the handlers later write user changes back through Writable. The property tab is
 * filled on demand from an object tree, whose nodes are mirrored one by one in the tree view, and
 * a selected node fills the property list. Choosing a row there stores the root object and a
 * dotted path in the animation.
 */
#include "chart/editor/pages/tools/AnimationEditors.h"

#include <algorithm>

#include "chart/animation/PropertyAnimations.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PropertyBindings.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TreeView.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StringList.h"

TV_PUBLISHED(TAnimationEditors)
{
    Method("FormShow", &TAnimationEditors::FormShow);
    Method("PageControl1Change", &TAnimationEditors::PageControl1Change);
    Method("TreeView1Change", &TAnimationEditors::TreeView1Change);
    Method("LPropsClick", &TAnimationEditors::LPropsClick);
    Method("EStartChange", &TAnimationEditors::EStartChange);
    Method("EEndChange", &TAnimationEditors::EEndChange);
    Method("BStartColorClick", &TAnimationEditors::BStartColorClick);
    Method("BEndColorClick", &TAnimationEditors::BEndColorClick);
}

TAnimationEditors::TAnimationEditors(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TAnimationEditors");
}

void TAnimationEditors::Loaded()
{
    TSubjectPage::Loaded();
    TAnimationEditorsControls::FindControls(*this);
    // CBKeepEnd and CBKeepEnd2 both edit KeepEndValue, one for numbers and one for colours.
    // Separate binding sets let FormShow read each with its own animation or with null.
    numberBindings_ = new TPropertyBindings(this);
    numberBindings_->Bind(CBUseStart, "UseStartValue");
    numberBindings_->Bind(CBKeepEnd, "KeepEndValue");
    numberBindings_->Bind(CBUseEnd, "UseEndValue");
    colorBindings_ = new TPropertyBindings(this);
    colorBindings_->Bind(CBKeepEnd2, "KeepEndValue");
}

TPropertyAnimation* TAnimationEditors::animation() const { return dynamic_cast<TPropertyAnimation*>(Subject()); }

void TAnimationEditors::FormShow(TObject*)
{
    // The hold lasts until the function returns, so it also covers the filling of the tree at the
    // end.
    const auto hold = HoldWrites();
    auto* animation = TaggedSubject<TPropertyAnimation>();
    auto* colors = dynamic_cast<TColorsAnimation*>(animation);
    // Colours take precedence, so at most one of the two pointers is set and only one value tab
    // can show.
    auto* number = colors ? nullptr : dynamic_cast<TNumberAnimation*>(animation);
    const bool toggle = dynamic_cast<TToggleAnimation*>(animation) != nullptr;
    TabColor->SetTabVisible(colors != nullptr);
    TabNumber->SetTabVisible(number != nullptr);
    TabToggle->SetTabVisible(toggle);
    TabProperty->SetTabVisible(true);
    if (colors)
        PageControl1->SetActivePage(TabColor);
    else if (number)
        PageControl1->SetActivePage(TabNumber);
    else
        PageControl1->SetActivePage(TabProperty);
    // The values by hand: a number's may come from a link, and colours show in their buttons.
    const auto readTables = [&] {
        numberBindings_->Read(number, [this, number] {
            EStart->SetText(FloatToStr(number->GetStartValue()));
            EEnd->SetText(FloatToStr(number->GetEndValue()));
        });
        colorBindings_->Read(colors, [this, colors] {
            BStartColor->SetSymbolColor(static_cast<TColor>(colors->StartColor()));
            BEndColor->SetSymbolColor(static_cast<TColor>(colors->EndColor()));
        });
    };
    ReadSubject(animation, readTables);
    // Without an animation the tables let go of the one shown before.
    if (!animation) readTables();
    // Called by hand so that a page opening directly on the property tab gets its tree without
    // relying on a change event.
    if (PageControl1->ActivePage() == TabProperty) PageControl1Change(PageControl1);
}

void TAnimationEditors::PageControl1Change(TObject*)
{
    // Only an empty tree is filled, so coming back to the tab keeps the nodes and the selection.
    if (PageControl1->ActivePage() == TabProperty && TreeView1->Items()->Count() == 0) FillTree();
}

TTreeNode* TAnimationEditors::NodeOf(int index) const
{
    // An index of -1, the parent of the root, gives nullptr, which FillTree passes on to add a
    // top-level node.
    return index >= 0 && index < static_cast<int>(nodes_.size()) ? nodes_[static_cast<size_t>(index)] : nullptr;
}

int TAnimationEditors::IndexOf(const TTreeNode* node) const
{
    // nodes_ runs parallel to tree_, so a position found here is also the object tree's index. The
    // search is linear, and a null node gives -1.
    const auto found = std::find(nodes_.begin(), nodes_.end(), node);
    return node && found != nodes_.end() ? static_cast<int>(found - nodes_.begin()) : -1;
}

void TAnimationEditors::FillTree()
{
    const auto hold = HoldWrites();
    TreeView1->Items()->BeginUpdate();
    TreeView1->Items()->Clear();
    // Emptied together with the view, since these pointers refer to the view's nodes.
    nodes_.clear();
    if (TPropertyAnimation* animation = this->animation()) tree_.Fill(*animation);
    for (int i = 0; i < tree_.Count(); ++i) {
        const TObjectTreeNode& node = tree_.Node(i);
        // A parent always precedes its children in tree_, so its view node exists by now. Node 1
        // with parent 0, for example, is added below nodes_[0].
        nodes_.push_back(TreeView1->Items()->AddChild(NodeOf(node.Parent), node.Caption));
    }
    if (!nodes_.empty()) nodes_[0]->Expand(false);
    TreeView1->Items()->EndUpdate();
    if (TTreeNode* selected = NodeOf(tree_.Selected())) {
        TreeView1->SetSelected(selected);
        selected->MakeVisible();
    }
    // Called directly so the list is refreshed even when nothing was selected above.
    fillProps();
}

TObject* TAnimationEditors::selectedObject() const
{
    const int index = IndexOf(TreeView1->Selected());
    return index < 0 ? nullptr : tree_.Node(index).Object;
}

void TAnimationEditors::TreeView1Change(TObject*, TTreeNode*) { fillProps(); }

void TAnimationEditors::fillProps()
{
    LProps->Clear();
    // With no node selected, or a list node that has no object, TProperties is empty and so is the
    // list.
    for (const TPropInfo* info : TProperties(selectedObject()))
        if (TAnimationObjectTree::Offers(animation(), *info)) LProps->Items()->Add(info->Name);
    if (LProps->Count() == 0) return;
    const String current = animation() ? animation()->PropertyName() : String();
    const auto dot = current.rfind('.');
    // Only the part after the last dot names the property: "Foot.Font.Size" has that dot at 9, so
    // "Size" is looked up. A name without a dot is used whole.
    const int at = LProps->Items()->IndexOf(dot == String::npos ? current : current.substr(dot + 1));
    // A name not in the list gives -1, which becomes row 0, the first property offered.
    LProps->SetItemIndex(std::max(0, at));
    // Runs the click handler by hand, so the row just picked takes the same path as a user's
    // choice.
    LPropsClick(LProps);
}

void TAnimationEditors::LPropsClick(TObject*)
{
    TPropertyAnimation* animation = Writable<TPropertyAnimation>();
    if (!animation) return;
    const int index = IndexOf(TreeView1->Selected());
    if (index < 0) return;
    const int row = LProps->ItemIndex();
    // The path is relative to the root, so instance and name belong together. "Color" on the root
    // stays "Color", as its path is empty; on a child "Foot" it becomes "Foot.Color". No chosen
    // row stores an empty name.
    animation->SetInstance(tree_.Root());
    animation->SetPropertyName(row < 0 ? String() : tree_.PathOf(index) + LProps->Items()->Get(row));
}

void TAnimationEditors::EStartChange(TObject*)
{
    double value = 0;
    // The current value is passed as the same FloatToStr text that FormShow writes into the box;
    // keep the two formats alike.
    if (auto* number = Writable<TNumberAnimation>();
        number && TypedNumber(*EStart, FloatToStr(number->GetStartValue()), value))
        number->SetStartValue(value);
}

void TAnimationEditors::EEndChange(TObject*)
{
    double value = 0;
    if (auto* number = Writable<TNumberAnimation>();
        number && TypedNumber(*EEnd, FloatToStr(number->GetEndValue()), value))
        number->SetEndValue(value);
}

void TAnimationEditors::BStartColorClick(TObject*)
{
    // The button's symbol colour carries the choice: FormShow puts the animation's colour there
    // and this reads it back.
    if (auto* colors = Writable<TColorsAnimation>())
        colors->SetStartColor(BStartColor->GetSymbolColor());
}

void TAnimationEditors::BEndColorClick(TObject*)
{
    if (auto* colors = Writable<TColorsAnimation>())
        colors->SetEndColor(BEndColor->GetSymbolColor());
}

void RegisterAnimationEditors() { RegisterInControlGroup(TAnimationEditors::StaticClass()); }
