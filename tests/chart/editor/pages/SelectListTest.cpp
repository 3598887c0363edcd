// The two-list selector: which buttons are enabled, moving items both ways by button and by
// double click, ordering the selected list, and the change callback after each change.
#include <gtest/gtest.h>

#include "chart/editor/pages/functions/SelectListForm.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/SpeedButton.h"
#include "platform/rtl/StringList.h"
#include "tests/chart/editor/pages/PageHost.h"

namespace {

class SelectList : public PageHost {
protected:
    void SetUp() override
    {
        PageHost::SetUp();
        lists = new TSelectListForm(form.get());
        lists->SetParent(form.get());
        lists->SetOnChange([this](TObject*) { ++changes; });
        for (const char* item : {"a", "b", "c"}) lists->FromList->Items()->Add(item);
        lists->Show();
    }
    String Selected() const { return lists->ToList->Items()->CommaText(); }

    TSelectListForm* lists = nullptr;
    int changes = 0;
};

TEST_F(SelectList, ButtonsFollowTheListsAndEveryChangeIsReported)
{
    EXPECT_TRUE(lists->BRightOne->Enabled());
    EXPECT_FALSE(lists->BLeftAll->Enabled());
    lists->FromList->SetSelected(1, true);
    lists->BRightOneClick(lists->BRightOne);
    EXPECT_EQ(Selected(), "b");
    EXPECT_TRUE(lists->BLeftOne->Enabled());
    lists->BRightAllClick(lists->BRightAll);
    EXPECT_EQ(Selected(), "b,a,c");
    EXPECT_FALSE(lists->BRightOne->Enabled());
    // Order: the last item goes up twice and stays selected; at the top "up" is disabled.
    lists->ToList->SetItemIndex(2);
    lists->BMoveUPClick(lists->BMoveUP);
    lists->BMoveUPClick(lists->BMoveUP);
    EXPECT_EQ(Selected(), "c,b,a");
    EXPECT_EQ(lists->ToList->ItemIndex(), 0);
    EXPECT_FALSE(lists->BMoveUP->Enabled());
    EXPECT_TRUE(lists->BMoveDown->Enabled());
    lists->ToList->SetSelected(0, true);
    lists->ToListDblClick(lists->ToList);
    EXPECT_EQ(Selected(), "b,a");
    lists->FromList->SetSelected(0, true);
    lists->FromListDblClick(lists->FromList);
    EXPECT_EQ(Selected(), "b,a,c");
    EXPECT_EQ(lists->ToList->ItemIndex(), 2);
    lists->BLeftAllClick(lists->BLeftAll);
    EXPECT_EQ(Selected(), "");
    EXPECT_EQ(changes, 7);
}

}  // namespace
