#pragma once
// A time-of-day picker: hours, minutes and seconds in the locale's long time format. DateTime keeps
// the date part it was given; the user edits the time only. OnChange fires on user edits alone,
// so a program setting the picker does not hear its own change.
#include "platform/forms/Controls.h"

class TDateTimePicker : public TWinControl {
    TV_CLASS(TDateTimePicker, TWinControl)
public:
    explicit TDateTimePicker(TComponent* owner);

    TDateTime DateTime() const { return dateTime_; }
    void SetDateTime(TDateTime value);
    // The time-of-day fraction of DateTime.
    TDateTime Time() const;
    void SetTime(TDateTime value);

    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(const TNotifyEvent& e) { onChange_ = e; }

    // Private to the layer: the user set the time of day to milliseconds since midnight.
    void UserChanged(int msecsOfDay);

protected:
    std::unique_ptr<THostWindow> CreateHostWindow() override;
    void HostCreated() override;

private:
    void pushToHost();

    TDateTime dateTime_ = 0;
    TNotifyEvent onChange_;
};

void RegisterDateTimePicker();
