#pragma once
// Chart files as pictures ("zeb", "Zebgraph") and the gallery's two extra templates (counting
// its starts).
void StartChartImageUnit();
void StopChartImageUnit();
