#pragma once
// Start and stop of the attribute dialogs: their classes registered by name, and the hooks through
// which lower layers reach them.
void StartAttributeEditorsUnit();
void StopAttributeEditorsUnit();
