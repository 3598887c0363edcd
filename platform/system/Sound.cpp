#include "platform/system/Sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>

#include "platform/rtl/Tick.h"

namespace {

constexpr int PollMs = 10;
// Time a sound may take beyond its length to start and end before a waiting caller stops it.
constexpr std::int64_t LateMs = 2000;

std::uint32_t LittleEndian(const unsigned char* p, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

TSoundPlayer& replaced()
{
    static TSoundPlayer player;
    return player;
}

TSoundOutput*& replacedOutput()
{
    static TSoundOutput* output = nullptr;
    return output;
}

// Plays on a thread of its own with its own event loop: a synchronous sound then blocks its caller
// without running the caller's events (a timer tick that starts a sound is not re-entered), and an
// asynchronous one plays on whatever the caller's thread does. Qt's audio needs an application
// object: without one, nothing is heard. The thread ends with the application.
class TQtSoundOutput final : public TSoundOutput {
public:
    ~TQtSoundOutput() override
    {
        // Still running only when the application object was never destroyed: the process is
        // ending, and stopping a thread from a static destructor could hang it.
        if (thread_ && thread_->isRunning()) (void)thread_.release();
    }

    int Start(const String& fileName, std::int64_t lengthMs) override
    {
        if (!QCoreApplication::instance()) return 0;
        std::lock_guard lock(mutex_);
        if (!thread_) {
            thread_ = std::make_unique<QThread>();
            thread_->setObjectName(QStringLiteral("sound"));
            home_ = new QObject;  // deleted on the thread by Shutdown, with the voices under it
            home_->moveToThread(thread_.get());
            thread_->start();
            qAddPostRoutine(&TQtSoundOutput::ShutdownInstance);
        }
        const int id = ++next_;
        playing_.insert(id);
        const QUrl url = QUrl::fromLocalFile(QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size())));
        QMetaObject::invokeMethod(home_, [this, home = home_, id, url, lengthMs] { Begin(home, id, url, lengthMs); }, Qt::QueuedConnection);
        return id;
    }

    bool Playing(int id, int waitMs) override
    {
        std::unique_lock lock(mutex_);
        ended_.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return !playing_.contains(id); });
        return playing_.contains(id);
    }

    void Stop(int id) override
    {
        std::lock_guard lock(mutex_);
        if (!playing_.erase(id)) return;
        ended_.notify_all();
        QMetaObject::invokeMethod(home_, [home = home_, id] {
            if (auto* voice = home->findChild<QSoundEffect*>(VoiceName(id), Qt::FindDirectChildrenOnly)) {
                voice->stop();
                voice->deleteLater();
            }
        }, Qt::QueuedConnection);
    }

    static TQtSoundOutput& Instance()
    {
        static TQtSoundOutput output;
        return output;
    }

private:
    static QString VoiceName(int id) { return QString::number(id); }

    // On the sound thread.
    void Begin(QObject* home, int id, const QUrl& url, std::int64_t lengthMs)
    {
        {
            std::lock_guard lock(mutex_);
            if (!playing_.contains(id)) return;  // stopped before it began
        }
        if (QMediaDevices::audioOutputs().isEmpty()) return Ended(id);
        auto* voice = new QSoundEffect(home);
        voice->setObjectName(VoiceName(id));
        const auto finish = [this, id, voice] {
            voice->deleteLater();
            Ended(id);
        };
        QObject::connect(voice, &QSoundEffect::statusChanged, voice, [voice, finish] {
            if (voice->status() == QSoundEffect::Error) finish();
        });
        QObject::connect(voice, &QSoundEffect::playingChanged, voice, [voice, finish] {
            if (!voice->isPlaying()) finish();
        });
        // A voice that never reports its end (a device that stalls) is let go after its time.
        QTimer::singleShot(static_cast<int>(std::min<std::int64_t>(lengthMs + LateMs, 24 * 3600 * 1000)), voice, [voice, finish] {
            voice->stop();
            finish();
        });
        voice->setSource(url);
        voice->play();  // starts once loaded
    }

    void Ended(int id)
    {
        std::lock_guard lock(mutex_);
        playing_.erase(id);
        ended_.notify_all();
    }

    // Called as the application object is destroyed, on its thread.
    static void ShutdownInstance() { Instance().Shutdown(); }
    void Shutdown()
    {
        std::unique_ptr<QThread> thread;
        QObject* home = nullptr;
        {
            std::lock_guard lock(mutex_);
            thread = std::move(thread_);
            home = std::exchange(home_, nullptr);
            playing_.clear();
            ended_.notify_all();
        }
        if (!thread) return;
        QMetaObject::invokeMethod(home, [home] { delete home; }, Qt::BlockingQueuedConnection);
        thread->quit();
        thread->wait();
    }

    std::mutex mutex_;
    std::condition_variable ended_;
    std::set<int> playing_;
    int next_ = 0;
    std::unique_ptr<QThread> thread_;
    QObject* home_ = nullptr;
};

TSoundOutput& output() { return replacedOutput() ? *replacedOutput() : TQtSoundOutput::Instance(); }

}  // namespace

std::int64_t WaveFileLength(const String& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return -1;
    in.seekg(0, std::ios::end);
    const std::int64_t fileSize = in.tellg();
    in.seekg(0);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return -1;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) return -1;
    std::uint32_t rate = 0, blockAlign = 0;
    std::int64_t at = 12;
    while (at + 8 <= fileSize) {
        std::array<unsigned char, 8> head{};
        in.seekg(at);
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return -1;
        const std::uint32_t size = LittleEndian(head.data() + 4, 4);
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 26> fmt{};
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt.data()), std::min<std::uint32_t>(size, 26))) return -1;
            std::uint32_t tag = LittleEndian(fmt.data(), 2);
            const std::uint32_t channels = LittleEndian(fmt.data() + 2, 2), bits = LittleEndian(fmt.data() + 14, 2);
            if (tag == 0xFFFE && size >= 26) tag = LittleEndian(fmt.data() + 24, 2);  // the sub-format's code
            rate = LittleEndian(fmt.data() + 4, 4);
            blockAlign = LittleEndian(fmt.data() + 12, 2);
            const bool plain = tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool floating = tag == 3 && bits == 32;
            if ((!plain && !floating) || channels == 0 || rate == 0 || blockAlign == 0) return -1;
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            if (rate == 0) return -1;  // samples before their format
            // A header may claim more than the file holds (a recording cut short): what is there plays.
            const std::int64_t bytes = std::min<std::int64_t>(size, fileSize - at - 8);
            return bytes / blockAlign * 1000 / rate;
        }
        at += 8 + static_cast<std::int64_t>(size) + (size & 1);
    }
    return -1;
}

void PlaySoundFile(const String& fileName, bool synchronous)
{
    if (fileName.empty()) return;
    if (replaced()) return replaced()(fileName, synchronous);
    const std::int64_t length = WaveFileLength(fileName);
    if (length < 0) return;
    try {
        TSoundOutput& out = output();
        const int id = out.Start(fileName, length);
        if (id <= 0 || !synchronous) return;
        const std::uint64_t deadline = GetTickCount64() + static_cast<std::uint64_t>(length + LateMs);
        while (out.Playing(id, PollMs)) {
            if (GetTickCount64() >= deadline) {
                out.Stop(id);
                break;
            }
        }
    } catch (const std::exception&) {
        // The output failed: nothing is heard, the caller goes on.
    }
}

void SetSoundPlayer(TSoundPlayer player) { replaced() = std::move(player); }

void SetSoundOutput(TSoundOutput* output) { replacedOutput() = output; }
