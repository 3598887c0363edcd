#pragma once
// What the tests of the editor's Chart tabs share: the series and editor units, a chart on a form
// with its editor, the dialog opened on one tab with that tab's page handed to the test, a scratch
// folder, and the pages of a printed PDF as pdfinfo counts them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdlib.h>
#include <string>

#include "chart/core/Chart.h"
#include "chart/editor/ChartEditor.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/EditorUnitsSuite.h"
#include "tests/chart/editor/ModalDialogs.h"

class ChartTabTest : public EditorUnitsSuite {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tv-charttab-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 500, 400);
        chart = new TChart(form.get());
        chart->SetName("Chart1");
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 400, 300);
        editor = new TChartEditor(form.get());
        editor->SetChart(chart);
    }
    void TearDown() override
    {
        form.reset();
        std::filesystem::remove_all(folder);
    }

    // Opens the editor on one of its Chart tabs and hands the tab's page, as a P, to action.
    template <class P>
    void OpenTab(TTabSheet* TChartEditForm::*tab, const std::function<void(P&)>& action)
    {
        OnNextModal<TChartEditForm> modal([&](TChartEditForm& d) {
            d.SubPage->SetActivePage(d.*tab);
            d.SubPageChange(d.SubPage);
            TTabSheet* sheet = d.*tab;
            P* page = sheet->ControlCount() ? dynamic_cast<P*>(sheet->Controls(0)) : nullptr;
            EXPECT_NE(page, nullptr);
            if (page) action(*page);
            return mrCancel;
        });
        editor->OpenEditorDialog();
    }
    static void Pick(TPageControl& pages, TTabSheet* page)
    {
        pages.SetActivePage(page);
        if (pages.OnChange()) pages.OnChange()(&pages);
    }
    static void Choose(TComboBox& combo, int index)
    {
        combo.SetItemIndex(index);
        if (combo.OnChange()) combo.OnChange()(&combo);
    }
    // 0 when pdfinfo cannot tell.
    static int PdfPages(const std::filesystem::path& file)
    {
        const std::string command = "pdfinfo '" + file.string() + "' 2>/dev/null";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        char line[256];
        int pages = 0;
        while (pipe && fgets(line, sizeof line, pipe.get()))
            if (sscanf(line, "Pages: %d", &pages) == 1) break;
        return pages;
    }

    IsolatedRegistry registry;
    std::filesystem::path folder;
    TOwnedPtr<TForm> form;
    TChart* chart = nullptr;
    TChartEditor* editor = nullptr;
};
