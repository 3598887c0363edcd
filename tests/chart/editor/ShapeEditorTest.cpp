// The shape format editor: corners set one at a time, child shapes added and deleted with their
// editors, the bevel size enabled with a bevel, and pages lent to another page control editing
// the same shape, coming back and freed once.
#include <gtest/gtest.h>

#include "chart/canvas/Corners.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartShapes.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/editor/ShapeEditor.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/core/IsolatedRegistry.h"

namespace {

// Drives the shape editor on a shape of its own, with no chart, and reads each change back from
// the shape. The editor unit is started once for the suite and stopped after it, while the
// registry, host form and shape are new for each test. Message dialogs are answered Yes by a
// handler that is installed in SetUp and put back in TearDown. The editor loads the shape when it
// is created, so starting values are set first; corners, callouts and child editors come into
// being later, when a control or page asks for them.
class ShapeEditorTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { StartChartEditorUnit(); }
    static void TearDownTestSuite() { StopChartEditorUnit(); }

protected:
    void SetUp() override
    {
        host->SetBounds(0, 0, 360, 300);
        host->Show();
        previous = SetDialogHandler([](const TDialogRequest&) { return 6; });  // Yes
    }
    void TearDown() override { SetDialogHandler(previous); }
    TFormZebShape* Editor() { return CreateShapeEditor(host.get(), &shape, host.get()); }
    // Selecting a page from code is followed by the change event, as for a user's click, because
    // that handler is where the editor prepares the page. A page control without a handler is
    // accepted.
    static void Pick(TPageControl& pages, TTabSheet* page)
    {
        pages.SetActivePage(page);
        if (pages.OnChange()) pages.OnChange()(&pages);
    }

    IsolatedRegistry registry;
    TOwnedPtr<TForm> host{new TForm(nullptr)};
    TZebShape shape;
    TDialogHandler previous;
};

TEST_F(ShapeEditorTest, OneCornerStyleIsSetAlone)
{
    shape.SetShapeStyle(fosRoundRectangle);
    TFormZebShape* e = Editor();
    EXPECT_TRUE(e->GroupCorners->Enabled());
    // Index -1 means no choice yet: the shape has no corners object, and opening the editor must
    // not create one just to have something to show.
    for (TComboFlat* combo : {e->CBLeftTop, e->CBRightTop, e->CBLeftBottom, e->CBRightBottom})
        EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_FALSE(shape.HasCorners());
    // Choosing entry 1, the bevel, creates the corners object. The other three corners must come
    // out round, matching the round rectangle they had been drawn with until now.
    e->CBRightTop->UserSelected(1);
    ASSERT_TRUE(shape.HasCorners());
    EXPECT_EQ(shape.Corners()->RightTop()->Style(), cosBevel);
    for (TZebCorner* other : {shape.Corners()->LeftTop(), shape.Corners()->LeftBottom(), shape.Corners()->RightBottom()})
        EXPECT_EQ(other->Style(), cosRound);
    e->CBRound->SetChecked(false);
    EXPECT_EQ(shape.ShapeStyle(), fosRectangle);
    EXPECT_FALSE(e->GroupCorners->Enabled());
    EXPECT_FALSE(e->ERoundSize->Enabled());
}

TEST_F(ShapeEditorTest, BevelSizeFollowsTheBevel)
{
    TFormZebShape* e = Editor();
    EXPECT_EQ(e->RGBevel->ItemIndex(), 0);
    EXPECT_FALSE(e->EBevWidth->Enabled());
    // The radio buttons follow the bevel enum, so button 2 is bvRaised and button 0 is bvNone. The
    // width edit is enabled or disabled with each click.
    testkit::Click(*e->RGBevel->Buttons(2));
    EXPECT_EQ(shape.Bevel(), bvRaised);
    EXPECT_TRUE(e->EBevWidth->Enabled());
    e->UDBevW->SetPosition(7);
    EXPECT_EQ(shape.BevelWidth(), 7);
    testkit::Click(*e->RGBevel->Buttons(0));
    EXPECT_EQ(shape.Bevel(), bvNone);
    EXPECT_FALSE(e->EBevWidth->Enabled());
}

TEST_F(ShapeEditorTest, FormatAndCalloutEditsApplyAtOnceButNotWhileBinding)
{
    shape.SetTransparency(30);
    TFormZebShape* e = Editor();
    EXPECT_EQ(e->LTransp->Caption(), "30");
    EXPECT_FALSE(shape.HasShapeCallout());  // opening shows the defaults without making one
    EXPECT_EQ(e->LSize->Caption(), "25");
    e->TBTransp->UserMoved(55);
    EXPECT_EQ(shape.Transparency(), 55);
    e->CBTransparent->SetChecked(true);
    EXPECT_TRUE(shape.Transparent());
    e->CBSide->UserSelected(csBottom);
    // The side has already created the callout, so the width goes into the same object and both
    // values can be read from it afterwards.
    e->TBWidth->UserMoved(40);
    ASSERT_TRUE(shape.HasShapeCallout());
    EXPECT_EQ(shape.ShapeCallout()->Side(), csBottom);
    EXPECT_EQ(shape.ShapeCallout()->Width(), 40);
    EXPECT_EQ(e->LWidth->Caption(), "40");
    TZebShape other;
    // The controls still hold 55 and a checked box from the first shape when the second is bound.
    // Loading its values moves them, and those moves must not be written back, nor create a
    // callout on the new shape.
    e->BindShape(&other);
    EXPECT_EQ(other.Transparency(), 0);
    EXPECT_FALSE(other.Transparent());
    EXPECT_FALSE(other.HasShapeCallout());
}

TEST_F(ShapeEditorTest, ChildrenAreAddedAndDeletedWithTheirEditors)
{
    TFormZebShape* e = Editor();
    Pick(*e->PC1, e->TabChildren);
    EXPECT_EQ(e->LBChildren->Count(), 0);
    EXPECT_FALSE(e->BDelete->Enabled());
    for (int i = 0; i < 3; ++i) testkit::Click(*e->BAdd);
    ASSERT_EQ(shape.Children()->Count(), 3);
    // Children are named from zero, so the third one is "Item 2", and the newest is selected with
    // its editor open.
    EXPECT_EQ(e->LBChildren->Items()->Strings(2), "Item 2");
    EXPECT_EQ(e->LBChildren->ItemIndex(), 2);
    auto* child = dynamic_cast<TFormZebShape*>(e->ChildEditor());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Shape(), shape.Children()->Items(2)->Shape());
    // Deleting the last line moves the selection from 2 to 1, and the child editor must be on the
    // shape that remains, not on the deleted one.
    testkit::Click(*e->BDelete);
    EXPECT_EQ(shape.Children()->Count(), 2);
    EXPECT_EQ(e->LBChildren->ItemIndex(), 1);
    ASSERT_NE(e->ChildEditor(), nullptr);
    EXPECT_EQ(dynamic_cast<TFormZebShape&>(*e->ChildEditor()).Shape(), shape.Children()->Items(1)->Shape());
    testkit::Click(*e->BDelete);
    testkit::Click(*e->BDelete);
    EXPECT_EQ(shape.Children()->Count(), 0);
    EXPECT_FALSE(e->BDelete->Enabled());
    EXPECT_EQ(e->ChildEditor(), nullptr);
}

TEST_F(ShapeEditorTest, LentPagesEditTheSameShapeComeBackAndAreFreedOnce)
{
    // The two rounds end in different orders: first the editor is freed while the host lives, then
    // the host goes with the pages still lent to it.
    for (bool hostGoesFirst : {false, true}) {
        TOwnedPtr<TForm> other(new TForm(nullptr));
        other->SetBounds(0, 0, 360, 300);
        other->Show();
        auto* pages = new TPageControl(other.get());
        pages->SetParent(other.get());
        pages->SetAlign(alClient);
        TZebShape lent;
        TFormZebShape* e = AddShapeEditorPages(*pages, &lent);
        ASSERT_EQ(pages->PageCount(), 8);
        EXPECT_EQ(pages->Pages(0)->Caption(), "Format");
        EXPECT_EQ(pages->Pages(2)->Caption(), "Font");
        EXPECT_EQ(pages->ActivePage(), e->TabFormat);
        EXPECT_EQ(e->PC1->PageCount(), 0);
        e->CBVisible->SetChecked(false);
        EXPECT_FALSE(lent.Visible());
        pages->SetActivePage(e->TabShadow);
        // The sender is the borrowing page control, since the editor's own has no pages now. The
        // shadow and pen editors are expected once their page has been shown this way.
        e->PC1Change(pages);
        ASSERT_NE(e->ShadowEditor, nullptr);
        e->ShadowEditor->TBTransp->UserMoved(12);
        EXPECT_EQ(lent.Shadow()->Transparency(), 12);
        pages->SetActivePage(e->TabBorder);
        e->PC1Change(pages);
        ASSERT_NE(e->PenEditor, nullptr);
        EXPECT_EQ(e->PenEditor->Pen(), lent.Pen());
        if (hostGoesFirst) {
            other.reset();  // the pages and the lending form go with the page control
            continue;
        }
        e->ReturnPages();
        EXPECT_EQ(pages->PageCount(), 0);
        EXPECT_EQ(e->PC1->PageCount(), 8);
        EXPECT_EQ(e->TabShadow->PageControl(), e->PC1);
        // Lending a second time puts the pages back in the host, so that freeing the editor has to
        // remove them itself. Pages left behind would be freed again with the host.
        e->LendPages(*pages);
        e->Free();  // takes its pages out of the host
        EXPECT_EQ(pages->PageCount(), 0);
    }
}

}  // namespace
