/*
 * Start and stop calls for the unit that registers the shape editor and its related forms.
 */
#pragma once
void StartShapeEditorUnit();
void StopShapeEditorUnit();
