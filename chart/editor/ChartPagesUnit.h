/*
 * Start registers the editor's pages and previews; Stop unregisters nothing.
 */
#pragma once
void StartChartPagesUnit();
void StopChartPagesUnit();
