// TScrollBar on the native scroll bar.
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/classes/Published.h"
#include "platform/classes/Assign.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/StdCtrls_p.h"

using tvforms::Wire;

// Keeps range, position and steps in the control's own fields and copies them to a QScrollBar when
// there is one, so the properties work before the native widget exists. Range and position changes
// go through SetParams, while HostCreated pushes the whole state to the widget. A move by the user
// comes back through valueChanged to UserScrolled, passes OnScroll and ends in SetParams, which
// calls Change.
TV_PUBLISHED(TScrollBar)
{
    PropEnum("Kind", &TScrollBar::Kind, &TScrollBar::SetKind, sbHorizontal, TScrollBarKindNames);
    Prop("Min", &TScrollBar::Min, &TScrollBar::SetMin, 0);
    Prop("Max", &TScrollBar::Max, &TScrollBar::SetMax, 100);
    Prop("Position", &TScrollBar::Position, &TScrollBar::SetPosition, 0);
    Prop("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange, 1);
    Prop("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange, 1);
    Prop("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize, 0);
    Prop("TabStop", &TScrollBar::TabStop, &TScrollBar::SetTabStop, true);
    Prop("OnChange", &TScrollBar::OnChange, &TScrollBar::SetOnChange);
    Prop("OnScroll", &TScrollBar::OnScroll, &TScrollBar::SetOnScroll);
}

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner)
{
    SetTabStop(true);
    SetBounds(0, 0, 121, 17);
}

void TScrollBar::SetKind(TScrollBarKind value)
{
    if (!AssignIfChanged(kind_, value)) return;
    // Turning the bar swaps its sides, 121 x 17 becoming 17 x 121. Stored bounds already fit the
    // kind, so loading skips this.
    if (!IsLoading()) SetBounds(Left(), Top(), Height(), Width());
    if (auto* w = HostWidgetAs<QScrollBar>(this))
        w->setOrientation(value == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
}

void TScrollBar::SetPageSize(int value)
{
    pageSize_ = std::max(0, value);
    HostCreated();
}

void TScrollBar::SetParams(int position, int min, int max)
{
    // Thrown before any field is written, so a refused call leaves the bar as it was.
    if (max < min) throw EInvalidOperation("Scroll bar property out of range");
    position = std::clamp(position, min, max);
    min_ = min;
    max_ = max;
    bool changed = position != position_;
    position_ = position;
    if (auto* w = HostWidgetAs<QScrollBar>(this)) {
        QSignalBlocker block(w);
        // The thumb covers a page, so the last position is lower: 0..100 with a page of 10 ends at
        // 91. The outer max stops a page longer than the range from turning it round.
        w->setRange(min_, std::max(min_, max_ - std::max(0, pageSize_ - 1)));
        w->setValue(position_);
    }
    if (changed) Change();
}

std::unique_ptr<THostWindow> TScrollBar::CreateHostWindow()
{
    return MakeHost<QScrollBar>(this, true, kind_ == sbHorizontal ? Qt::Horizontal : Qt::Vertical);
}

void TScrollBar::HostCreated()
{
    auto* w = HostWidgetAs<QScrollBar>(this);
    if (!w) return;
    {
        QSignalBlocker block(w);
        w->setRange(min_, std::max(min_, max_ - std::max(0, pageSize_ - 1)));
        w->setPageStep(std::max(1, pageSize_ > 0 ? pageSize_ : largeChange_));
        w->setSingleStep(smallChange_);
        w->setValue(position_);
    }
    // HostCreated runs again from SetPageSize; the mark on the widget prevents a second
    // connection, which would report each move twice.
    if (w->property("tvWired").isNull()) {
        w->setProperty("tvWired", true);
        Wire(this, w, &QScrollBar::valueChanged, [this](int v) { UserScrolled(scPosition, v); });
    }
}

void TScrollBar::UserScrolled(TScrollCode code, int position)
{
    int pos = position;
    if (onScroll_) onScroll_(this, code, pos);
    // The handler may have changed pos, which it gets by reference, or freed this control, so no
    // member is touched before this test.
    if (!tvforms::IsLive(this)) return;
    SetPosition(pos);
}

void TScrollBar::Change()
{
    Changed();
    if (onChange_) onChange_(this);
}
