// The view of a memo whose lines do not wrap (a log): following the end, selection with the mouse
// and keys, plain editing, changes made in code, and the switch between the two kinds of memo.
#include <gtest/gtest.h>

#include <QBackingStore>
#include <QImage>
#include <QScrollBar>
#include <QWindow>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Forms_p.h"
#include "platform/forms/LogView_p.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/NumberGlyphs_p.h"

namespace {

using TPos = TvLogView::TPos;

struct MemoView : ::testing::Test {
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    TMemo* memo = nullptr;
    int changes = 0;

    void SetUp() override
    {
        form->SetBounds(0, 0, 400, 300);
        memo = new TMemo(form.get());
        memo->SetParent(form.get());
        memo->SetBounds(8, 8, 209, 137);
        memo->SetScrollBars(ssBoth);
        memo->SetOnChange([this](TObject*) { ++changes; });
        form->Show();
    }
    TvLogView& View()
    {
        auto* view = dynamic_cast<TvLogView*>(memo->Host()->widget.data());
        if (!view) throw std::runtime_error("the memo has no log view");
        return *view;
    }
    void AddLines(int from, int to)
    {
        for (int i = from; i < to; ++i) memo->Lines()->Add("line " + std::to_string(i));
        testkit::Pump();
    }
    // The memo's client point where a place of the text is drawn (its middle, for the mouse).
    TPoint At(TPos pos)
    {
        const QPoint p = View().PointOf(pos) + View().viewport()->pos();
        return {p.x(), p.y() + QFontMetrics(View().font()).lineSpacing() / 2};
    }
    void Press(TPos pos, TShiftState shift = {})
    {
        const TPoint p = At(pos);
        testkit::MouseDown(*memo, mbLeft, p.X, p.Y, shift);
        testkit::MouseUp(*memo, mbLeft, p.X, p.Y, shift);
    }
    std::vector<String> Lines()
    {
        std::vector<String> out;
        for (int i = 0; i < memo->Lines()->Count(); ++i) out.push_back(memo->Lines()->Get(i));
        return out;
    }
};

TEST_F(MemoView, FollowsTheEndUntilTheUserScrollsAway)
{
    AddLines(0, 200);
    const int visible = View().VisibleLines();
    ASSERT_GT(visible, 2);
    EXPECT_EQ(View().TopLine(), 200 - visible);

    testkit::KeyPress(*memo, VK_HOME, TShiftState{ssCtrl});
    EXPECT_EQ(View().TopLine(), 0);
    AddLines(200, 250);
    EXPECT_EQ(View().TopLine(), 0);  // reading the start: new lines do not pull the view away

    testkit::KeyPress(*memo, VK_END, TShiftState{ssCtrl});
    EXPECT_EQ(View().TopLine(), 250 - visible);
    AddLines(250, 260);
    EXPECT_EQ(View().TopLine(), 260 - visible);
    EXPECT_EQ(View().verticalScrollBar()->maximum(), 260 - visible);
}

// Each paint pass of the window: whether it painted the log's text and its scroll bar.
struct PaintPasses : QObject {
    QWidget* window = nullptr;
    QWidget* text = nullptr;
    QWidget* bar = nullptr;
    struct Pass {
        bool text = false;
        bool bar = false;
    };
    std::vector<Pass> passes;
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest && target == window) passes.emplace_back();
        if (event->type() == QEvent::Paint && !passes.empty()) {
            if (target == text) passes.back().text = true;
            if (target == bar) passes.back().bar = true;
        }
        return false;
    }
};

// A stream of a few lines a frame moves the scroll bar's handle now and then; its held-back
// repaint comes with the next frame's lines, never in a paint pass of its own, and the bar shows
// where the stream stopped.
TEST_F(MemoView, AStreamRepaintsTheScrollBarWithItsLines)
{
    AddLines(0, 40);
    PaintPasses watch;
    watch.window = View().window();
    watch.text = View().viewport();
    watch.bar = View().verticalScrollBar();
    QCoreApplication::instance()->installEventFilter(&watch);
    int next = 40;
    for (int frame = 0; frame < 60; ++frame) {
        for (const int end = next + 5; next < end; ++next) memo->Lines()->Add("line " + std::to_string(next));
        testkit::Pump(20);
    }
    const std::size_t streamed = watch.passes.size();
    testkit::Pump(600);  // the stream stopped: the last handle shows
    QCoreApplication::instance()->removeEventFilter(&watch);

    int barPasses = 0;
    for (std::size_t i = 0; i < streamed; ++i) {
        SCOPED_TRACE("pass " + std::to_string(i));
        if (!watch.passes[i].bar) continue;
        ++barPasses;
        EXPECT_TRUE(watch.passes[i].text);
    }
    EXPECT_GE(barPasses, 2);  // the handle moved while the stream went on
    EXPECT_EQ(View().verticalScrollBar()->value(), next - View().VisibleLines());
    // The window shows the bar as it draws now.
    QScrollBar& bar = *View().verticalScrollBar();
    QBackingStore* store = bar.window()->backingStore();
    ASSERT_TRUE(store && store->paintDevice()->devType() == QInternal::Image);
    const QImage& window = *static_cast<QImage*>(store->paintDevice());
    const QRect place(bar.mapTo(bar.window(), QPoint(0, 0)), bar.size());
    EXPECT_EQ(window.copy(place).convertToFormat(QImage::Format_RGB32),
              bar.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// What hides the log's left part while lines come: a control of its window over it, another
// window over it, the window system asking for the hidden part again as that window moves (an
// expose), or a paint of that part alone.
enum class Cover { Sibling, Window, Expose, PartPaint };

struct CoveredMemo : MemoView, ::testing::WithParamInterface<Cover> {
    static constexpr int Hidden = 40;  // of the view's width, from its left edge
    TOwnedPtr<TForm> other{new TForm(nullptr)};

    // The view's place in its window's back buffer, and the part of it left in sight.
    QRect Place() { return {View().viewport()->mapTo(View().window(), QPoint()), View().viewport()->size()}; }
    QRect InSight() { return Place().adjusted(Hidden, 0, 0, 0); }
    QImage Shown()
    {
        QBackingStore* store = View().window()->backingStore();
        if (!store || store->paintDevice()->devType() != QInternal::Image) throw std::runtime_error("no back buffer");
        return static_cast<QImage*>(store->paintDevice())->convertToFormat(QImage::Format_RGB32);
    }
};

// After each batch of lines that streams in while the view follows them, the window shows every
// row in sight with its text, as the view draws it now: the window's back buffer is what the
// screen shows there.
TEST_P(CoveredMemo, ShowsEveryRowInSightWhileLinesCome)
{
    const auto reading = [](int i) {
        return "reading " + std::to_string(i) + (i % 3 ? " -24.52 -8.94" : " 3.92 6.09");
    };
    // A few lines first: the stream fills the view, then scrolls it.
    for (int i = 0; i < 3; ++i) memo->Lines()->Add(reading(i));
    testkit::Pump();
    QWidget& viewport = *View().viewport();
    const int offset = viewport.mapTo(&View(), QPoint()).x();
    TControl* panel = nullptr;
    if (GetParam() == Cover::Sibling) {
        panel = new TPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(0, 0, memo->Left() + offset + Hidden, form->ClientHeight());
    } else if (GetParam() == Cover::Window) {
        const TPoint at = memo->ClientToScreen({offset + Hidden, 0});
        other->SetBounds(at.X - 300, at.Y - 50, 300, 300);
        other->Show();
    }
    testkit::Pump();
    const QRect sight = InSight();
    const int lh = QFontMetrics(View().font()).lineSpacing();
    const QRgb base = View().palette().base().color().rgb();
    if (panel) {
        ASSERT_TRUE(Shown().copy(Place()) != viewport.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    for (int next = 3, frame = 0; frame < 30; ++frame) {
        for (const int end = next + 1 + frame % 4; next < end; ++next) memo->Lines()->Add(reading(next));
        const QRect hidden = Place().adjusted(0, 0, Hidden - viewport.width(), 0);
        if (GetParam() == Cover::Expose) {
            QExposeEvent expose{QRegion(hidden)};
            QCoreApplication::sendEvent(View().window()->windowHandle(), &expose);
        } else if (GetParam() == Cover::PartPaint) {
            viewport.update(QRect(QPoint(), hidden.size()));
        }
        testkit::Pump(15);
        SCOPED_TRACE("frame " + std::to_string(frame));
        ASSERT_EQ(View().TopLine(), std::max(0, next - View().VisibleLines()));
        // The last paint pass may still be due (a window paints at most once a frame); once it has
        // run, the window shows what the view draws now, every row in sight with its text.
        const QImage drawn =
            viewport.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(sight.translated(-Place().topLeft()));
        QImage shown = Shown().copy(sight);
        for (int wait = 0; wait < 50 && shown != drawn; ++wait) {
            testkit::Pump(20);
            shown = Shown().copy(sight);
        }
        for (int row = 0; row < std::min(next, View().VisibleLines()); ++row) {
            bool ink = false;
            for (int y = row * lh; y < (row + 1) * lh && !ink; ++y)
                for (int x = 0; x < sight.width() && !ink; ++x) ink = shown.pixel(x, y) != base;
            EXPECT_TRUE(ink) << "row " << row << " is blank";
        }
        ASSERT_TRUE(shown == drawn) << "the window shows other pixels than the view draws";
    }
}

const char* CoverName(const ::testing::TestParamInfo<Cover>& info)
{
    switch (info.param) {
    case Cover::Sibling: return "Sibling";
    case Cover::Window: return "Window";
    case Cover::Expose: return "Expose";
    case Cover::PartPaint: return "PartPaint";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Table, CoveredMemo,
                         ::testing::Values(Cover::Sibling, Cover::Window, Cover::Expose, Cover::PartPaint), CoverName);

// Readings' lines are set from their characters' glyphs, other lines shaped whole: the same pixels
// either way, selected or not, in the fonts and sizes a log comes in.
TEST_F(MemoView, ReadingsDrawAsTheirShapedText)
{
    for (const String line : {"-24.52 -8.94", "0.00 12.50", " 1,234.5e-3", "+7", "OK", "ERR 3", "-0.01 -90.00"})
        memo->Lines()->Add(line);
    testkit::Pump();
    Press({0, 3});
    const TPoint to = At({2, 4});
    testkit::MouseDown(*memo, mbLeft, to.X, to.Y, TShiftState{ssShift});
    testkit::MouseUp(*memo, mbLeft, to.X, to.Y, TShiftState{ssShift});
    const auto drawn = [&](bool fromCharacters) {
        TNumberGlyphs::SetEnabled(fromCharacters);
        return View().viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    for (const char* family : {"MS Sans Serif", "Arial", "Courier New", "Times New Roman"})
        for (const int size : {8, 10, 13}) {
            SCOPED_TRACE(std::string(family) + " " + std::to_string(size));
            memo->Font()->SetName(family);
            memo->Font()->SetSize(size);
            testkit::Pump();
            EXPECT_TRUE(drawn(true) == drawn(false));
        }
    TNumberGlyphs::SetEnabled(true);
}

TEST_F(MemoView, MouseAndKeysSelectAndTheSelectionStaysWhileLinesCome)
{
    memo->Lines()->Add("alpha beta");
    memo->Lines()->Add("gamma");
    memo->Lines()->Add("delta");
    testkit::Pump();
    Press({0, 6});
    const TPoint to = At({2, 2});
    testkit::MouseDown(*memo, mbLeft, to.X, to.Y, TShiftState{ssShift});
    testkit::MouseUp(*memo, mbLeft, to.X, to.Y, TShiftState{ssShift});
    EXPECT_EQ(View().SelectedText(), "beta\ngamma\nde");
    testkit::KeyPress(*memo, VK_RIGHT, TShiftState{ssShift});
    EXPECT_EQ(View().SelectedText(), "beta\ngamma\ndel");
    AddLines(0, 3);
    EXPECT_EQ(View().SelectedText(), "beta\ngamma\ndel");

    const TPoint word = At({1, 2});
    testkit::DblClick(*memo, word.X, word.Y);
    EXPECT_EQ(View().SelectedText(), "gamma");
    testkit::KeyPress(*memo, 'A', TShiftState{ssCtrl});
    EXPECT_EQ(View().SelectedText(), "alpha beta\ngamma\ndelta\nline 0\nline 1\nline 2");
}

struct EditCase {
    const char* what;
    TPos caret;
    const char* keys;  // typed text; '<' is Backspace, '>' is Delete, '\r' is Return
    bool shiftHome;    // select to the start of the line first
    std::vector<String> lines;
};

const EditCase editCases[] = {
    {"type", {0, 2}, "xy", false, {"abxyc", "de"}},
    {"return splits", {0, 1}, "\r", false, {"a", "bc", "de"}},
    {"backspace joins", {1, 0}, "<", false, {"abcde"}},
    {"delete joins", {0, 3}, ">", false, {"abcde"}},
    {"typing replaces the selection", {1, 2}, "z", true, {"abc", "z"}},
    {"two-byte characters are one", {1, 3}, "<<", false, {"abc", ""}},
};

class MemoEdit : public MemoView, public ::testing::WithParamInterface<EditCase> {};

TEST_P(MemoEdit, ChangesTheLinesAsAnEditDoes)
{
    const EditCase& c = GetParam();
    memo->Lines()->Add("abc");
    memo->Lines()->Add(String(c.what) == "two-byte characters are one" ? "d\xC3\xA9" : "de");
    testkit::Pump();
    Press(c.caret);
    if (c.shiftHome) testkit::KeyPress(*memo, VK_HOME, TShiftState{ssShift});
    changes = 0;
    for (const char* k = c.keys; *k; ++k) {
        if (*k == '<')
            testkit::KeyPress(*memo, VK_BACK);
        else if (*k == '>')
            testkit::KeyPress(*memo, VK_DELETE);
        else
            testkit::TypeText(*memo, String(1, *k));
    }
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(changes, static_cast<int>(String(c.keys).size()));
    EXPECT_TRUE(memo->Modified());
}

INSTANTIATE_TEST_SUITE_P(Table, MemoEdit, ::testing::ValuesIn(editCases), [](const auto& info) {
    String name = info.param.what;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST_F(MemoView, ReadOnlyTakesNoTypingButSelects)
{
    memo->Lines()->Add("abc");
    memo->SetReadOnly(true);
    testkit::Pump();
    Press({0, 1});
    testkit::TypeText(*memo, "x\r");
    testkit::KeyPress(*memo, VK_BACK);
    EXPECT_EQ(Lines(), std::vector<String>{"abc"});
    testkit::KeyPress(*memo, VK_END, TShiftState{ssShift});
    EXPECT_EQ(View().SelectedText(), "bc");
}

TEST_F(MemoView, ChangesInCodeKeepTheCaretOnItsText)
{
    AddLines(0, 5);
    Press({3, 2});
    memo->Lines()->Insert(0, "new");
    testkit::Pump();
    EXPECT_EQ(View().Caret(), (TPos{4, 2}));
    memo->Lines()->Delete(1);
    memo->Lines()->Delete(1);
    testkit::Pump();
    EXPECT_EQ(View().Caret(), (TPos{2, 2}));
    memo->Lines()->Put(2, "x");
    testkit::Pump();
    EXPECT_EQ(View().Caret(), (TPos{2, 1}));  // the line got shorter than the caret's place
    memo->Lines()->Clear();
    testkit::Pump();
    EXPECT_EQ(View().Caret(), (TPos{0, 0}));
    EXPECT_EQ(View().verticalScrollBar()->maximum(), 0);
    TBitmap picture;
    testkit::RenderToBitmap(*memo, picture);  // paints with nothing to show
}

TEST_F(MemoView, ALongLineScrollsSidewaysToTheCaret)
{
    memo->Lines()->Add(String(300, 'w'));
    memo->Lines()->Add("short");
    testkit::Pump();
    QScrollBar* bar = View().horizontalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    Press({0, 0});
    testkit::KeyPress(*memo, VK_END);
    EXPECT_GT(bar->value(), 0);
    const int x = View().PointOf(View().Caret()).x();
    EXPECT_GE(x, 0);
    EXPECT_LT(x, View().viewport()->width());
    testkit::KeyPress(*memo, VK_DOWN);
    EXPECT_EQ(View().Caret(), (TPos{1, 5}));
}

TEST_F(MemoView, WrappingOrNotPicksTheWidgetAndKeepsTheLines)
{
    AddLines(0, 3);
    testkit::Pump();
    ASSERT_NO_THROW(View());
    memo->SetScrollBars(ssVertical);  // wraps again: the platform's text edit
    EXPECT_THROW(View(), std::runtime_error);
    EXPECT_EQ(memo->Text(), "line 0\r\nline 1\r\nline 2");
    testkit::TypeText(*memo, "x");
    EXPECT_EQ(memo->Lines()->Get(0), "xline 0");
    memo->SetWordWrap(false);
    ASSERT_NO_THROW(View());
    EXPECT_EQ(Lines(), (std::vector<String>{"xline 0", "line 1", "line 2"}));
}

}  // namespace
