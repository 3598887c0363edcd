// The chart in an in-program drag and drop: over, drop, start and end reach the active tools in
// list order, and a tool may refuse what the chart's own handler accepted.
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "chart/core/ChartTools.h"
#include "platform/forms/ExtCtrls.h"

namespace {

std::vector<std::string> journal;

// Writes each drag stage it hears; refuse clears Accept on a drag over.
class TDragLogTool : public TZebCustomTool {
public:
    TDragLogTool(TComponent* owner, std::string name, bool refuse = false)
        : TZebCustomTool(owner), name_(std::move(name)), refuse_(refuse)
    {
    }
    void HandleDrag(TToolDragKind kind, TObject* other, bool& accept, TDragState state, int x, int y) override
    {
        static const char* const kinds[] = {"over", "drop", "start", "end"};
        std::string line = name_ + " " + kinds[kind];
        if (kind == tdkOver) line += state == dsDragEnter ? " enter" : state == dsDragLeave ? " leave" : " move";
        if (kind == tdkOver || kind == tdkDrop) line += " " + std::to_string(x) + "," + std::to_string(y);
        line += other ? " with" : " none";
        journal.push_back(line);
        if (kind == tdkOver && refuse_) accept = false;
    }

private:
    std::string name_;
    bool refuse_;
};

// The chart's own handler accepts everything and counts the drops.
class TAccepting : public TObject {
public:
    void Over(TObject*, TObject*, int, int, TDragState, bool& accept) { accept = true; }
    void Drop(TObject*, TObject*, int, int) { ++drops; }
    int drops = 0;
};

class DragStagesTest : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        journal.clear();
        source.SetParent(form.get());
        source.SetBounds(410, 10, 80, 80);
        source.SetDragMode(dmAutomatic);
        chart.SetOnDragOver(TDragOverEvent(&handler, &TAccepting::Over));
        chart.SetOnDragDrop(TDragDropEvent(&handler, &TAccepting::Drop));
    }
    // Drags from the source to (x, y) of the chart and releases there.
    void DragOntoChart(int x, int y)
    {
        testkit::MouseDown(source, mbLeft, 10, 10);
        testkit::MouseMove(source, x - 410, y - 10);
        testkit::MouseMove(source, x - 410 + 1, y - 10);
        testkit::MouseUp(source, mbLeft, x - 410 + 1, y - 10);
    }

    TPanel& source = *new TPanel(form.get());
    TAccepting handler;
};

TEST_F(DragStagesTest, OverAndDropReachTheToolsInListOrder)
{
    auto& first = *new TDragLogTool(form.get(), "A");
    auto& second = *new TDragLogTool(form.get(), "B");
    auto& off = *new TDragLogTool(form.get(), "C");
    for (TZebCustomTool* tool : {&first, &second, &off}) tool->SetParentChart(&chart);
    off.SetActive(false);
    DragOntoChart(200, 100);
    // The release is one more move over the chart before the drop.
    const std::vector<std::string> expected = {
        "A over enter 200,100 with", "B over enter 200,100 with", "A over move 201,100 with",
        "B over move 201,100 with",  "A over move 201,100 with",  "B over move 201,100 with",
        "A drop 201,100 with",       "B drop 201,100 with",
    };
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(handler.drops, 1);
}

TEST_F(DragStagesTest, AToolClearingAcceptRefusesTheDrop)
{
    (new TDragLogTool(form.get(), "A", true))->SetParentChart(&chart);
    DragOntoChart(200, 100);
    EXPECT_EQ(handler.drops, 0);
    for (const std::string& line : journal) EXPECT_EQ(line.find("drop"), std::string::npos) << line;
}

TEST_F(DragStagesTest, AChartDraggedItselfTellsItsToolsOfTheStartAndTheEndOnce)
{
    (new TDragLogTool(form.get(), "A"))->SetParentChart(&chart);
    chart.SetDragMode(dmAutomatic);
    int starts = 0;
    struct TCounter : TObject {
        int* count;
        void Start(TObject*, TObject*&) { ++*count; }
    } counter;
    counter.count = &starts;
    chart.SetOnStartDrag(TStartDragEvent(&counter, &TCounter::Start));
    testkit::MouseDown(chart, mbLeft, 100, 100);
    testkit::MouseMove(chart, 130, 100);
    testkit::MouseMove(chart, 140, 100);
    testkit::MouseUp(chart, mbLeft, 140, 100);
    EXPECT_EQ(starts, 1);
    std::vector<std::string> stages;
    for (const std::string& line : journal)
        if (line.find("start") != std::string::npos || line.find("end") != std::string::npos) stages.push_back(line);
    // The chart accepts drags onto itself, so the drag ends on it.
    EXPECT_EQ(stages, (std::vector<std::string>{"A start none", "A end with"}));
}

}  // namespace
