/*
 * Keeps one date-time value and shows its time of day in a Qt time edit. Program changes are
 * stored first and then pushed to the widget with its signals blocked; user edits come back
 * through timeChanged and replace only the fraction of the day. Before the widget exists the value
 * is just stored, and HostCreated pushes it once the widget is there.
 */
#include "platform/forms/DateTimePicker.h"

#include <QLocale>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <cmath>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Forms_p.h"
#include "platform/rtl/DateTime.h"

namespace {

// The locale's long time format without the zone, which a time edit cannot show.
QString longTimeFormat()
{
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

int msecsOfDay(TDateTime value)
{
    // The fraction counts forward from midnight even for negative dates, so -1.25 is 6:00, or
    // 21600000 ms. The remainder turns a fraction that rounds up to a full day into 0.
    const double fraction = std::fabs(value - std::trunc(value));
    return static_cast<int>(std::lround(fraction * MSecsPerDay)) % static_cast<int>(MSecsPerDay);
}

}  // namespace

TV_PUBLISHED(TDateTimePicker)
{
    Prop("DateTime", &TDateTimePicker::DateTime, &TDateTimePicker::SetDateTime);
    Prop("TabStop", &TDateTimePicker::TabStop, &TDateTimePicker::SetTabStop, true);
    Prop("OnChange", &TDateTimePicker::OnChange, &TDateTimePicker::SetOnChange);
}

TDateTimePicker::TDateTimePicker(TComponent* owner) : TWinControl(owner)
{
    SetTabStop(true);
    SetBounds(0, 0, 186, 21);
}

void TDateTimePicker::SetDateTime(TDateTime value)
{
    if (!std::isfinite(value)) return;
    dateTime_ = value;
    pushToHost();
}

TDateTime TDateTimePicker::Time() const { return msecsOfDay(dateTime_) / MSecsPerDay; }

void TDateTimePicker::SetTime(TDateTime value)
{
    if (!std::isfinite(value)) return;
    // Only the fraction of the argument counts; its date part is dropped and the stored day stays.
    SetDateTime(std::trunc(dateTime_) + msecsOfDay(value) / MSecsPerDay);
}

void TDateTimePicker::UserChanged(int msecs)
{
    // The widget already shows the new time, so nothing is pushed back.
    dateTime_ = std::trunc(dateTime_) + msecs / MSecsPerDay;
    if (onChange_) onChange_(this);
}

std::unique_ptr<THostWindow> TDateTimePicker::CreateHostWindow() { return MakeHost<QTimeEdit>(this, true); }

void TDateTimePicker::HostCreated()
{
    auto* w = HostWidgetAs<QTimeEdit>(this);
    if (!w) return;
    w->setFocusPolicy(Qt::StrongFocus);
    w->setDisplayFormat(longTimeFormat());
    // The first push comes before the connection is made.
    pushToHost();
    QObject::connect(w, &QTimeEdit::timeChanged, w, [this](const QTime& time) {
        if (!tvforms::IsLive(this)) return;
        tvforms::DispatchScope scope(tvforms::dispatchDepth);
        tvforms::Guard(this, [&] { UserChanged(time.msecsSinceStartOfDay()); });
    });
}

void TDateTimePicker::pushToHost()
{
    auto* w = HostWidgetAs<QTimeEdit>(this);
    if (!w) return;
    // Without the blocker, setTime would emit timeChanged and a program change would fire
    // OnChange.
    QSignalBlocker block(w);
    w->setTime(QTime::fromMSecsSinceStartOfDay(msecsOfDay(dateTime_)));
}

void RegisterDateTimePicker() { RegisterClass(TDateTimePicker::StaticClass()); }
