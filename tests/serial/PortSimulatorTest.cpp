/*
 * Runs TVaComm against the simulator program in a process of its own, so that data streams in
 * independently of the test. StartSimulator launches it, waits for its ready line and only then
 * creates the port, which each test opens when it is set. A receive handler appends all text to
 * received while the test pumps. The tests cover a complete flood, commands and answers, rapid
 * opening and closing, and the loss of the device.
 */
#include <gtest/gtest.h>

#include "PortFixture.h"
#include "platform/system/ChildProcess.h"
#include "tools/SensorModel.h"

namespace {

class SimulatorPort : public ::testing::Test {
protected:
    void SetUp() override { TThread::SetMainThread(); }
    void TearDown() override
    {
        // The port goes first, so that stopping the simulator is not taken for a lost connection.
        port.reset();
        sim.Stop();
    }

    void StartSimulator(std::vector<String> args)
    {
        args.insert(args.end(), {"--com", "COM7"});
        // The child gets the same configuration directory as this process, so both use one device
        // map.
        ASSERT_TRUE(sim.Start(SENSORSIM_PATH, args, {{"XDG_CONFIG_HOME", home.Dir()}}));
        String ready;
        // The ready line naming COM7 is awaited before any open, since the port can be found only
        // once it is in the map.
        ASSERT_TRUE(sim.ReadLine(ready, 60000));
        ASSERT_NE(ready.find(" COM7"), String::npos) << ready;
        port = TOwnedPtr<TVaComm>(new TVaComm(nullptr));
        port->SetPortNum(7);
        port->SetBaudrate(br256000);
        port->SetOnRxChar([this](TObject*, int) { received += port->ReceiveText(); });
    }

    ConfigHome home;
    TChildProcess sim;
    TOwnedPtr<TVaComm> port;
    String received;
};

TEST_F(SimulatorPort, FloodArrivesComplete)
{
    const int lines = 20000;
    ASSERT_NO_FATAL_FAILURE(StartSimulator({"--flood", "--stream", "--count", std::to_string(lines)}));
    port->Open();
    ASSERT_TRUE(PumpUntil([&] { return std::count(received.begin(), received.end(), '\r') >= lines; }, 60000));
    // A model with default options computes the lines the simulator should have sent, so the whole
    // stream is compared and not just its length.
    SensorModel expected{SensorOptions{}};
    String all;
    for (int i = 0; i < lines; ++i) all += expected.NextDataLine();
    EXPECT_EQ(received, all);
}

TEST_F(SimulatorPort, CommandsRoundTrip)
{
    ASSERT_NO_FATAL_FAILURE(StartSimulator({"--id", "5"}));
    port->Open();
    port->SendText("#QKV5302\r\n");
    port->SendText("#ID9\r\n");
    ASSERT_TRUE(PumpUntil([&] { return received == "OK\r"; }));
    // The first answer is removed so that the next wait can be satisfied only by the reply to the
    // poll.
    received.clear();
    port->SendText("\xB9\x05");  // the poll now answers to ID 9
    ASSERT_TRUE(PumpUntil([&] { return !received.empty() && received.back() == '\r'; }));
}

// Also the ThreadSanitizer case: build with -DTV_TSAN=ON and run this test.
TEST_F(SimulatorPort, ThousandOpenCloseCyclesWhileDataStreams)
{
    ASSERT_NO_FATAL_FAILURE(StartSimulator({"--flood", "--stream"}));
    int opens = 0, closes = 0;
    port->SetOnOpen([&](TObject*) { ++opens; });
    port->SetOnClose([&](TObject*) { ++closes; });
    std::vector<String> reported;
    Application->SetOnException([&](TObject*, Exception* e) { reported.push_back(e->Message()); });
    for (int cycle = 0; cycle < 1000; ++cycle) {
        const std::size_t before = received.size();
        port->Open();
        // Every tenth cycle, 100 in all, waits for new data, to prove that a reopened port still
        // receives. The others serve waiting calls once and close, which hits the threads at an
        // early stage.
        if (cycle % 10 == 0)
            ASSERT_TRUE(PumpUntil([&] { return received.size() > before; })) << cycle;
        else
            CheckSynchronize(0);
        // The port is closed right after this, so the text may still be in the queue at that
        // moment.
        if (cycle % 3 == 0) port->SendText("#INFO\r\n");
        port->Close();
    }
    // The handler refers to the local list and must be gone before the list is.
    Application->SetOnException(nullptr);
    EXPECT_EQ(opens, 1000);
    EXPECT_EQ(closes, 1000);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(reported.empty()) << reported.front();
    EXPECT_GT(received.size(), 0u);
}

TEST_F(SimulatorPort, KilledSimulatorClosesThePort)
{
    ASSERT_NO_FATAL_FAILURE(StartSimulator({"--rate", "200", "--stream"}));
    int closes = 0;
    port->SetOnClose([&](TObject*) { ++closes; });
    std::vector<String> reported;
    Application->SetOnException([&](TObject*, Exception* e) { reported.push_back(e->Message()); });
    port->Open();
    ASSERT_TRUE(PumpUntil([&] { return !received.empty(); }));
    sim.Stop();
    ASSERT_TRUE(PumpUntil([&] { return closes == 1; }));
    Application->SetOnException(nullptr);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "Connection to device \\\\.\\COM7 lost (5), Input/output error");
    // The simulator took its line out of the map.
    EXPECT_THROW(port->Open(), EVaCommError);
}

}  // namespace
