#pragma once
// Every class of the program registered by name: the platform's controls, the serial component,
// the instrument widgets and the chart engine's units, as the program registers them.
#include "app/ChartUnits.h"
#include "platform/forms/Forms.h"
#include "serial/VaComm.h"
#include "widgets/meters/Register.h"
#include "widgets/sevenseg/SevenSegmentDisplay.h"
#include "widgets/styled/QMPanel.h"

inline void RegisterEveryClass()
{
    RegisterStandardClasses();
    RegisterSerialClasses();
    RegisterMeterControls();
    RegisterSevenSegmentClasses();
    RegisterStyledControls();
    StartChartUnits();
}
