#pragma once
// The property animations' page: start and end values of a number animation, the colours of a
// colour animation, and for every property animation the animated property, picked from a tree of
// the chart's objects and a list of the chosen object's properties.
#include <vector>

#include "chart/editor/pages/tools/AnimationEditors.form.h"
#include "chart/editor/pages/tools/AnimationObjectTree.h"
#include "chart/editor/SubjectPage.h"

class TPropertyAnimation;
class TPropertyBindings;
class TTreeNode;

class TAnimationEditors : public TSubjectPage, public TAnimationEditorsControls {
    TV_CLASS(TAnimationEditors, TSubjectPage)
public:
    explicit TAnimationEditors(TComponent* owner);

    // Fills the tree from the animation's chart (on entering "Property" the first time).
    void FillTree();
    const TAnimationObjectTree& ObjectTree() const { return tree_; }
    // The tree node of an object-tree node (nullptr when not shown).
    TTreeNode* NodeOf(int index) const;
    // The object-tree node shown by a tree node (-1 when none).
    int IndexOf(const TTreeNode* node) const;

    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void TreeView1Change(TObject* Sender, TTreeNode* Node);
    void LPropsClick(TObject* Sender);
    void EStartChange(TObject* Sender);
    void EEndChange(TObject* Sender);
    void BStartColorClick(TObject* Sender);
    void BEndColorClick(TObject* Sender);


protected:
    void Loaded() override;

private:
    TPropertyAnimation* animation() const;
    void fillProps();
    TObject* selectedObject() const;

    TAnimationObjectTree tree_;
    std::vector<TTreeNode*> nodes_;
    // The settings of number and of colour animations, read under the page's guard (nothing
    // when the animation is of the other class).
    TPropertyBindings* numberBindings_ = nullptr;
    TPropertyBindings* colorBindings_ = nullptr;
};

void RegisterAnimationEditors();
