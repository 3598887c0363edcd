#pragma once
// Playing a sound file by name, asynchronously or waiting for its end. A missing or unplayable
// file plays nothing and raises nothing.
#include <cstdint>
#include <functional>

#include "platform/rtl/Types.h"

using TSoundPlayer = std::function<void(const String& fileName, bool synchronous)>;

void PlaySoundFile(const String& fileName, bool synchronous);
// Replaces the whole service (tests of its callers); an empty function restores it.
void SetSoundPlayer(TSoundPlayer player);

// Milliseconds of sound in a wave file of plain or floating-point samples, the kind the output
// plays; -1 for a missing file, another format or a damaged header.
std::int64_t WaveFileLength(const String& fileName);

// What makes the sound heard. The service checks the file first and, for a synchronous sound,
// asks until the sound has ended, stopping it once it runs well past its length.
class TSoundOutput {
public:
    virtual ~TSoundOutput() = default;
    // Starts the file and returns at once; an id above 0, or 0 when nothing will be heard.
    // lengthMs is the file's length, for an output to end a sound that never reports its end.
    virtual int Start(const String& fileName, std::int64_t lengthMs) = 0;
    // Does the output's pending work for up to waitMs; whether the sound still plays.
    virtual bool Playing(int id, int waitMs) = 0;
    virtual void Stop(int id) = 0;
};

// Replaces the output (tests); nullptr restores the platform's. The caller keeps ownership.
void SetSoundOutput(TSoundOutput* output);
