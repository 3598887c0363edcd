#pragma once
// The pictures the picture bar and picture point series load by name ("ZebMoney",
// "ZebDefaultImage", the smile and hand sets), registered with the program's resources once.
void RegisterStatsPictures();
