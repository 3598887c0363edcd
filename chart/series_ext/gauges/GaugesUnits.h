#pragma once
// Start and end of the gauge series unit: the first start registers the gauges on the gallery
// page "Gauges"; the matching last end unregisters them.
void StartGaugesUnits();
void StopGaugesUnits();
