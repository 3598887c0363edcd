/*
 * Checks the helpers for forms and controls and the small system routines beside them. The control
 * tests build a real form, whose components it owns, and look at what a helper leaves on it. The
 * translation hook and the tick clock are global, so a test that sets one puts it back before it
 * ends. The file listing runs against a temporary folder made and removed by its own test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "chart/core/ControlRoutines.h"
#include "chart/core/SystemRoutines.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Label.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Tick.h"

TEST(ControlRoutines, TranslationHookSeesTheControlAndItsExceptions)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    auto* keep = new TLabel(form.get());
    LocalizeControl(*form);  // no hook: nothing happens

    // The hook writes down the control first and its exceptions after it, so one flat list shows
    // both calls: the form alone, then the form and keep.
    std::vector<TControl*> seen;
    ControlTranslationHook = [&](TControl& control, std::initializer_list<TControl*> except) {
        seen.push_back(&control);
        seen.insert(seen.end(), except.begin(), except.end());
    };
    LocalizeControl(*form);
    LocalizeControlExcept(*form, {keep});
    // The hook refers to the local list, so it must be gone before this test returns.
    ControlTranslationHook = nullptr;
    EXPECT_EQ(seen, (std::vector<TControl*>{form.get(), form.get(), keep}));
}

TEST(ControlRoutines, FreeAndEnableControls)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    auto* sheet = new TPanel(form.get());
    sheet->SetParent(form.get());
    auto* button = new TButton(form.get());
    button->SetParent(sheet);
    auto* label = new TLabel(form.get());
    label->SetParent(sheet);
    auto* outside = new TButton(form.get());
    outside->SetParent(form.get());

    // The null in the middle is skipped and the label after it is still reached.
    SetControlsEnabled(false, {button, nullptr, label});
    EXPECT_FALSE(button->Enabled());
    EXPECT_FALSE(label->Enabled());
    EXPECT_TRUE(outside->Enabled());

    const int owned = form->ComponentCount();
    FreeSheetControls(*sheet);
    EXPECT_EQ(sheet->ControlCount(), 0);
    // The form owns the button and the label, which were on the sheet; the sheet itself stays.
    EXPECT_EQ(form->ComponentCount(), owned - 2);  // freed, not just taken off the page
    EXPECT_EQ(outside->Parent(), form.get());
}

TEST(ControlRoutines, RegisterInControlGroup)
{
    RegisterInControlGroup(TButton::StaticClass());
    EXPECT_EQ(GetClass("TButton"), &TButton::StaticClass());
    EXPECT_EQ(ClassGroupOf(TButton::StaticClass()), &TControl::StaticClass());
}

TEST(SystemRoutines, MillisecondsAdvance)
{
    const double before = SystemMilliseconds();
    const double after = SystemMilliseconds();
    EXPECT_GE(after, before);
    EXPECT_GT(before, 0);
    // It follows the platform's tick clock, so a test sets the time.
    SetTickClock([] { return std::uint64_t{123456}; });
    EXPECT_EQ(SystemMilliseconds(), 123456.0);
    // An empty function brings the real clock back. The fixed time would otherwise stay for every
    // later test.
    SetTickClock({});
    EXPECT_GE(SystemMilliseconds(), after);
}

TEST(SystemRoutines, ListFilesMatching)
{
    // mkdtemp() writes the chosen name over the X characters, so the pattern has to be a string
    // that can be changed.
    std::string pattern = (std::filesystem::temp_directory_path() / "tv-files-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    for (const char* name : {"b.zeb", "a.zeb", "c.txt", "a.zeb.bak"}) std::ofstream(folder / name) << "x";
    std::filesystem::create_directory(folder / "d.zeb");  // a folder: not listed
    struct Case {
        const char* pattern;
        const char* names;
    };
    // The names come back sorted and without their folder, though b.zeb is made before a.zeb. A
    // star also takes further dots, so "?.*" finds a.zeb.bak, and a folder that does not exist
    // gives an empty list.
    const Case cases[] = {
        {"*.zeb", "a.zeb,b.zeb"},
        {"?.*", "a.zeb,a.zeb.bak,b.zeb,c.txt"},
        {"*.png", ""},
        {"missing/*.zeb", ""},
    };
    for (const Case& c : cases) {
        const auto list = ListFilesMatching((folder / c.pattern).string());
        String names;
        for (int i = 0; i < list->Count(); ++i) names += (i ? "," : "") + list->Strings(i);
        EXPECT_EQ(names, c.names) << c.pattern;
    }
    std::filesystem::remove_all(folder);
}
