#pragma once
// Start and end of the statistics and price-reversal series unit (box plot, violin, bee swarm,
// error point, high-low line, Renko, Kagi, equi-volume): the first start registers them on their
// gallery pages, the matching last end unregisters them.
void StartStatsUnits();
void StopStatsUnits();
