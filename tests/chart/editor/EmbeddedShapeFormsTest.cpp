// Shape editors embedded by class name: one form per shape, pages and controls a host leaves out.
#include <gtest/gtest.h>

#include "chart/core/ControlRoutines.h"
#include "chart/core/ZebSelected.h"
#include "chart/editor/EmbeddedShapeForms.h"
#include "platform/classes/Published.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"

// Stands in for a shape editor, with two tabs and a button, so that binding a form to a shape can
// be tested without a real editor. The test registers this class, then calls BindShapeForm
// repeatedly with one editor pointer, which the function reads and replaces. Tag tells which shape
// the form edits.
class TProbeShapeForm : public TForm {
    TV_CLASS(TProbeShapeForm, TForm)
public:
    explicit TProbeShapeForm(TComponent* owner) : TForm(owner)
    {
        auto* pages = new TPageControl(this);
        pages->SetParent(this);
        for (const char* name : {"TabFormat", "TabText"}) {
            auto* tab = new TTabSheet(this);
            // Tabs and button are owned by the form and named, since FindComponent searches the
            // owner's components by name.
            tab->SetName(name);
            tab->SetPageControl(pages);
        }
        auto* button = new TButton(this);
        button->SetName("BBackColor");
        button->SetParent(this);
    }
};
TV_PUBLISHED(TProbeShapeForm) {}

namespace {

TEST(EmbeddedShapeForms, OneFormPerShapeWithPagesLeftOut)
{
    // Must come before the first bind, which finds the class by its name as text.
    RegisterInControlGroup(TProbeShapeForm::StaticClass());
    TOwnedPtr<TForm> host(new TForm(nullptr));
    TPanel* parent = new TPanel(host.get());
    parent->SetParent(host.get());
    TZebSelected first, second;
    TCustomForm* editor = nullptr;
    // One list takes both kinds of name: a tab loses TabVisible, another control loses Visible.
    BindShapeForm(editor, host.get(), "TProbeShapeForm", &first, *parent, {"TabText", "BBackColor"});
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Parent(), parent);
    EXPECT_EQ(editor->Tag(), reinterpret_cast<std::int64_t>(&first));
    EXPECT_FALSE(static_cast<TTabSheet*>(editor->FindComponent("TabText"))->TabVisible());
    EXPECT_TRUE(static_cast<TTabSheet*>(editor->FindComponent("TabFormat"))->TabVisible());
    EXPECT_FALSE(static_cast<TControl*>(editor->FindComponent("BBackColor"))->Visible());
    TCustomForm* const kept = editor;
    BindShapeForm(editor, host.get(), "TProbeShapeForm", &first, *parent);
    EXPECT_EQ(editor, kept);
    BindShapeForm(editor, host.get(), "TProbeShapeForm", &second, *parent);
    ASSERT_NE(editor, nullptr);
    // Tag is compared and not the pointer, as a new form could reuse the old one's address.
    EXPECT_EQ(editor->Tag(), reinterpret_cast<std::int64_t>(&second));
    EXPECT_EQ(host->ComponentCount(), 2);  // the panel and one editor
    BindShapeForm(editor, host.get(), "TProbeShapeForm", nullptr, *parent);
    EXPECT_EQ(editor, nullptr);
    BindShapeForm(editor, host.get(), "TNoSuchShapeForm", &first, *parent);
    EXPECT_EQ(editor, nullptr);
}

}  // namespace
