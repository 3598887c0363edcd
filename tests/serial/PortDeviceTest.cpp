/*
 * Runs a real TVaComm on one end of a pseudo-terminal while the test plays the device at the other
 * end. Bytes written with pty.WriteAll are noticed by the port's event thread, which hands them to
 * the test's thread; the receive handlers run there while PumpUntil or PumpFor serves worker
 * calls. Bytes the port sends are read back with FarEndReads. A test that sleeps instead of
 * pumping therefore keeps a dispatch pending on purpose. Errors with no caller to catch them
 * arrive in the fixture's reported list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "PortFixture.h"
#include "platform/comm/CommDevice.h"

namespace {

TEST_F(PortTest, OpenAndCloseRaiseTheirEvents)
{
    std::vector<String> events;
    port->SetOnOpen([&](TObject* s) { events.push_back(s == port.get() ? "open" : "?"); });
    port->SetOnClose([&](TObject* s) { events.push_back(s == port.get() ? "close" : "?"); });
    port->Open();
    EXPECT_TRUE(port->IsOpen());
    // The default events ask for error and received characters, 0x80 + 0x01. The transmit-empty
    // event is among the defaults too, but it adds its bit only with direct writing.
    EXPECT_EQ(port->EventMask(), 0x81u);
    port->Close();
    port->Close();  // closed already: nothing
    EXPECT_FALSE(port->IsOpen());
    EXPECT_EQ(events, (std::vector<String>{"open", "close"}));
}

TEST_F(PortTest, RefusalsAndOpenFailures)
{
    struct Case {
        const char* name;
        std::function<void()> action;
        String message;
    };
    // A second port without a map entry of its own: it competes for COM7 in one case and asks for
    // an unmapped number in the next.
    TOwnedPtr<TVaComm> other(new TVaComm(nullptr));
    port->Open();
    // The cases run in order on shared ports. All of them need port to stay open: the first seven
    // are refused because of it, "busy" needs it to hold COM7, and the last one writes to its
    // device.
    const Case cases[] = {
        {"open twice", [&] { port->Open(); }, "Can't perform this operation while port is open"},
        {"port number", [&] { port->SetPortNum(3); }, "Can't perform this operation while port is open"},
        {"device name", [&] { port->SetDeviceName("x"); }, "Can't perform this operation while port is open"},
        {"events", [&] { port->SetMonitorEvents({}); }, "Can't perform this operation while port is open"},
        {"direct", [&] { port->SetDirectWrite(true); }, "Can't perform this operation while port is open"},
        {"dcb flag", [&] { port->SetUpdateDCB(false); }, "Can't perform this operation while port is open"},
        {"read size", [&] { port->Buffers()->SetReadSize(100); }, "Can't perform this operation while port is open"},
        {"busy",
         [&] {
             other->SetPortNum(7);
             other->Open();
         },
         "Can't open specified device \\\\.\\COM7 (Error 16, Device or resource busy)"},
        {"missing",
         [&] {
             other->SetPortNum(98);
             other->Open();
         },
         "Specified device not found (\\\\.\\COM98)."},
        {"rate 0",
         [&] {
             // Settings go to an open device at once, so a rate of 0 fails while it is being
             // written, with error 22, and not at some later open.
             port->SetUserBaudrate(0);
             port->SetBaudrate(brUser);
         },
         "Error writing dcb (22), Invalid argument"},
    };
    for (const Case& c : cases) {
        try {
            c.action();
            ADD_FAILURE() << c.name << " raised nothing";
        } catch (const EVaCommError& e) {
            // The whole text is compared, so the wording, the device name and the error number are
            // all part of what callers can rely on.
            EXPECT_EQ(e.Message(), c.message) << c.name;
        }
    }
    // The refused buffer size is kept for the next open.
    EXPECT_EQ(port->Buffers()->ReadSize(), 100);
    // Both failed opens, busy and missing, must leave the second port closed.
    EXPECT_FALSE(other->IsOpen());
}

TEST_F(PortTest, FailedApplyStepLeavesThePortClosed)
{
    int opens = 0;
    port->SetOnOpen([&](TObject*) { ++opens; });
    // The setter accepts 0 on a closed port. The value is refused only when Open applies the
    // buffer sizes, after the device itself has been opened.
    port->Buffers()->SetReadSize(0);
    try {
        port->Open();
        ADD_FAILURE();
    } catch (const EVaCommError& e) {
        EXPECT_EQ(e.Message(), "Error initializing buffers (22), Invalid argument");
    }
    EXPECT_FALSE(port->IsOpen());
    // OnOpen is raised only after the settings are applied, so a failed open stays silent.
    EXPECT_EQ(opens, 0);
    port->Buffers()->SetReadSize(64);
    port->Open();  // the device was let go
    EXPECT_EQ(opens, 1);
}

TEST_F(PortTest, BytesBothWays)
{
    String received;
    std::vector<int> counts;
    // The count is noted before ReceiveText empties the queue. Text is appended because the 12
    // bytes may come in more than one batch.
    port->SetOnRxChar([&](TObject*, int count) {
        counts.push_back(count);
        received += port->ReceiveText();
    });
    port->Open();
    port->SetRtsLine(true);  // no modem lines on a pseudo-terminal: accepted, no effect
    port->SetDtrLine(true);
    ASSERT_TRUE(pty.WriteAll("12.34 -5.67\r", 12));
    ASSERT_TRUE(PumpUntil([&] { return received.size() >= 12; }));
    EXPECT_EQ(received, "12.34 -5.67\r");
    ASSERT_FALSE(counts.empty());
    EXPECT_GE(counts[0], 1);  // what waited when the batch was handed over
    EXPECT_LE(counts[0], 12);
    EXPECT_TRUE(port->SendText("#READ\r\n"));
    EXPECT_EQ(FarEndReads(7), "#READ\r\n");
}

TEST_F(PortTest, UnreadBytesWaitForTheNextBatch)
{
    port->Open();
    // Three bytes arrive first, and with no handler set nobody reads them. The two bytes sent
    // later then raise an event that counts all that waits, 3 + 2 = 5.
    ASSERT_TRUE(pty.WriteAll("abc", 3));
    PumpFor(100);  // a batch without a handler leaves the bytes where they are
    std::vector<int> counts;
    port->SetOnRxChar([&](TObject*, int count) {
        counts.push_back(count);
        port->ReceiveText();
    });
    ASSERT_TRUE(pty.WriteAll("de", 2));
    ASSERT_TRUE(PumpUntil([&] { return !counts.empty(); }));
    EXPECT_EQ(counts[0], 5);
}

TEST_F(PortTest, BurstInSmallPiecesArrivesWholeAndInOrder)
{
    // Pieces of one to three bytes, some back to back and some apart, so that receive events
    // gather several of them while others come alone. The last piece must come through without
    // any further byte behind it to push it out.
    String sent;
    // Numbers of growing length are joined by spaces, with a carriage return after each multiple
    // of 7, so the text starts "0\r1 2 3". Lost or swapped bytes show up in the final comparison.
    for (int i = 0; sent.size() < 600; ++i) sent += std::to_string(i) + (i % 7 == 0 ? "\r" : " ");
    String received;
    port->SetOnRxChar([&](TObject*, int count) {
        const String text = port->ReceiveText();
        EXPECT_GE(static_cast<int>(text.size()), count);  // more may have come since the event
        received += text;
    });
    port->Open();
    std::thread writer([&] {
        // The piece length cycles 1, 2, 3, so the offsets run 0, 1, 3, 6, 7, 9, 12. A pause
        // follows the pieces at offsets divisible by 5: the first at 0, the next at 15.
        for (std::size_t at = 0, piece = 1; at < sent.size(); at += piece, piece = piece % 3 + 1) {
            // The last piece is cut to what is left, so the writer never reads past the end of
            // sent.
            const std::size_t n = std::min(piece, sent.size() - at);
            ASSERT_TRUE(pty.WriteAll(sent.data() + at, static_cast<int>(n)));
            if (at % 5 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    });
    const bool whole = PumpUntil([&] { return received.size() >= sent.size(); }, 20000);
    // The writer uses sent and pty by reference, so it is joined before the checks, whether or not
    // the wait succeeded.
    writer.join();
    EXPECT_TRUE(whole) << received.size() << " of " << sent.size() << " bytes";
    EXPECT_EQ(received, sent);
}

TEST_F(PortTest, AStreamIsHandedOverAtMostOnceAFrame)
{
    // A line every 5 ms for half a second: gathered into about one receive event a frame (40 ms),
    // each line whole and in order.
    String sent;
    // Each line is 9 bytes, four digits, " 0.5" and the carriage return, which is the step the
    // writer uses below. Starting at 1000 keeps the digit count the same for all 100 lines.
    for (int i = 0; i < 100; ++i) sent += std::to_string(1000 + i) + " 0.5\r";
    String received;
    int events = 0;
    port->SetOnRxChar([&](TObject*, int) {
        ++events;
        received += port->ReceiveText();
    });
    port->Open();
    const auto start = std::chrono::steady_clock::now();
    std::thread writer([&] {
        for (std::size_t at = 0; at < sent.size(); at += 9) {
            ASSERT_TRUE(pty.WriteAll(sent.data() + at, 9));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const bool whole = PumpUntil([&] { return received.size() >= sent.size(); }, 20000);
    writer.join();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(whole) << received.size() << " of " << sent.size() << " bytes";
    EXPECT_EQ(received, sent);
    // The limit follows the time really taken, so a slow machine does not fail the test. At 620 ms
    // it is 620 / 40 + 1 = 16 events, the extra one covering a frame only partly used.
    EXPECT_LE(events, ms / 40 + 1) << "in " << ms << " ms";
}

TEST_F(PortTest, CloseWhileBytesGatherHandsNothingToTheNextOpen)
{
    String received;
    port->SetOnRxChar([&](TObject*, int) { received += port->ReceiveText(); });
    for (int round = 0; round < 5; ++round) {
        port->Open();
        // The first byte starts a gathering; the rest come while it lasts, and the port closes
        // before the event is raised.
        ASSERT_TRUE(pty.WriteAll("o", 1));
        // Sleeping does not serve worker calls, so no receive event can be raised between the
        // first write and Close.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(pty.WriteAll("ld", 2));
        port->Close();
        // Close must not deliver the gathered bytes itself, and the second open below must not
        // find "old" in front of "new".
        EXPECT_EQ(received, "") << round;
        port->Open();
        ASSERT_TRUE(pty.WriteAll("new", 3));
        ASSERT_TRUE(PumpUntil([&] { return received.size() >= 3; })) << round;
        // Pumping a little longer gives leftover bytes the chance to appear before the exact
        // comparison.
        PumpFor(20);
        EXPECT_EQ(received, "new") << round;
        port->Close();
        // Each round starts with an empty text; otherwise the check after the first Close would
        // see the "new" of the round before.
        received.clear();
    }
}

TEST_F(PortTest, TxEmptyAfterEveryDrainedQueue)
{
    port->SetMonitorEvents({ceRxChar});  // not asked for, still raised by the write thread
    int empties = 0;
    port->SetOnTxEmpty([&](TObject*) { ++empties; });
    port->Open();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(port->SendText("#STOP\r\n"));
        // The next text is sent only after the event for this one has come, so each send drains a
        // queue of its own and the counter must go up by one per round.
        ASSERT_TRUE(PumpUntil([&] { return empties == i; })) << i;
        EXPECT_EQ(FarEndReads(7), "#STOP\r\n");
    }
}

TEST_F(PortTest, FullQueueTimesOut)
{
    // A short wait for room in the queue, so the refusal below comes after about 50 ms.
    port->Buffers()->SetWriteTimeout(50);
    port->Open();
    const String exact(2048, 'x');
    EXPECT_EQ(port->SendBytes(exact.data(), 2048), 2048);  // exactly fills an empty queue
    const String tooBig(2049, 'y');
    try {
        // 2049 bytes do not fit into a queue of 2048 even when it is empty, so the wait for room
        // has to run out whatever the far end does.
        port->SendBytes(tooBig.data(), 2049);
        ADD_FAILURE();
    } catch (const EVaCommError& e) {
        EXPECT_EQ(e.Message(), "Output buffer is full. Please check comm status.");
    }
    // The refused call must not disturb the block accepted before it.
    EXPECT_EQ(FarEndReads(2048).size(), 2048u);
}

TEST_F(PortTest, DirectWrite)
{
    port->SetDirectWrite(true);
    int empties = 0;
    port->SetOnTxEmpty([&](TObject*) { ++empties; });
    port->Open();
    // Without the queue the event has to come from the device, so the mask gains the
    // transmit-empty bit: 0x81 + 0x04 = 0x85.
    EXPECT_EQ(port->EventMask(), 0x85u);
    EXPECT_EQ(port->SendBytes("\xBC\x05", 2), 2);
    EXPECT_EQ(FarEndReads(2), "\xBC\x05");
    EXPECT_TRUE(PumpUntil([&] { return empties > 0; }));
}

TEST_F(PortTest, HangUpClosesThePortAndReportsIt)
{
    int closes = 0;
    String data;
    port->SetOnClose([&](TObject*) { ++closes; });
    port->SetOnRxChar([&](TObject*, int) { data += port->ReceiveText(); });
    port->Open();
    ASSERT_TRUE(pty.WriteAll("1 2\r", 4));
    // The data is taken before the far end closes, so the hang-up is the only thing left for the
    // port to notice.
    ASSERT_TRUE(PumpUntil([&] { return data.size() == 4; }));
    pty.Close();
    ASSERT_TRUE(PumpUntil([&] { return closes == 1; }));
    EXPECT_FALSE(port->IsOpen());
    // No call of the test is running that could take the exception, so it goes to the
    // application's handler, which the fixture records.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "Connection to device \\\\.\\COM7 lost (5), Input/output error");
    // Further pumping shows that the loss is reported once and not again by another thread or a
    // repeated close.
    PumpFor(100);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(PortTest, HangUpWithoutEventThreadIsFoundByTheWriter)
{
    // With nothing to monitor, the loss goes unnoticed until something is written. SendText only
    // queues the text, so the failure surfaces later, through OnClose and the reported list.
    port->SetMonitorEvents({});
    int closes = 0;
    port->SetOnClose([&](TObject*) { ++closes; });
    port->Open();
    pty.Close();
    port->SendText("#READ\r\n");
    ASSERT_TRUE(PumpUntil([&] { return closes == 1; }));
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(PortTest, DirectWriteOnALostDevice)
{
    port->SetDirectWrite(true);
    port->SetMonitorEvents({});
    port->Open();
    pty.Close();
    try {
        // A direct write happens inside the call, so the caller gets the error as an exception
        // instead of a later report.
        port->SendText("x");
        ADD_FAILURE();
    } catch (const EVaCommError& e) {
        EXPECT_EQ(e.Message(), "Write error (5), Input/output error");
    }
}

TEST_F(PortTest, CloseFromInsideAHandler)
{
    int closes = 0;
    port->SetOnClose([&](TObject*) { ++closes; });
    // The port is closed while its own event thread waits for this handler to return, so Close
    // must not wait for that thread in a way that blocks both.
    port->SetOnRxChar([&](TObject*, int) { port->Close(); });
    port->Open();
    ASSERT_TRUE(pty.WriteAll("x", 1));
    ASSERT_TRUE(PumpUntil([&] { return closes == 1; }));
    EXPECT_FALSE(port->IsOpen());
    // The first handler is removed so that the second close can come only from OnTxEmpty, which
    // covers the same situation for the write side.
    port->SetOnRxChar(nullptr);
    port->Open();  // the device is free again at once
    port->SetOnTxEmpty([&](TObject*) { port->Close(); });
    port->SendText("y");
    ASSERT_TRUE(PumpUntil([&] { return closes == 2; }));
}

TEST_F(PortTest, CloseWhileADispatchIsPending)
{
    port->SetOnRxChar([&](TObject*, int) { ADD_FAILURE() << "dispatch after Close"; });
    port->Open();
    ASSERT_TRUE(pty.WriteAll("abc", 3));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the event thread now waits for us
    // Close has to return although the event thread is waiting for this very thread, and it must
    // cancel the waiting call. The pumping afterwards would run that call if it had survived.
    port->Close();
    PumpFor(50);
}

TEST_F(PortTest, WithoutUpdateDcbTheSettingsAreNeverWritten)
{
    port->SetUpdateDCB(false);
    port->SetUserBaudrate(0);  // would be refused if it were written
    port->Open();
    // A changed setting on the open port must not reach the device either, since it would carry
    // the rate of 0 along.
    port->SetParity(paEven);
    EXPECT_TRUE(port->IsOpen());
}

TEST_F(PortTest, AutoOpenAtLoaded)
{
    port->SetAutoOpen(true);
    port->Loaded();
    EXPECT_TRUE(port->IsOpen());
    // This port shares number 7 with the one just opened, so an attempt to open it would raise the
    // busy error and fail the test.
    TOwnedPtr<TVaComm> designed(new TVaComm(nullptr));
    designed->SetDesigning(true);
    designed->SetAutoOpen(true);
    designed->SetPortNum(7);
    designed->Loaded();  // never while being designed
    EXPECT_FALSE(designed->IsOpen());
}

TEST_F(PortTest, UserRateOnTheDevice)
{
    // Setting a user rate also selects brUser, which replaces the br115200 chosen by the fixture.
    port->SetUserBaudrate(250000);
    port->Open();
    EXPECT_EQ(port->Baudrate(), brUser);
    port->SetBaudrate(br9600);  // applies at once on an open port
    EXPECT_EQ(port->UserBaudrate(), 0);
}

}  // namespace
