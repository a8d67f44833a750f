// The client's progress reports: they follow an upload to its end, and a report that answers "stop" ends
// the upload, said as stopped by the user rather than as a failure.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "DeliveryFixture.h"

namespace pinforge::test {
namespace {

using Report = std::pair<std::uint64_t, std::uint64_t>;

class FtpProgressTest : public DeliveryTest {
protected:
    DeliveryOutcome deliverWith(CurlFtpClient& progressClient, const std::string& page) {
        pinforge::testing::writeFile(files.pageFile, page);
        return deliverPage(config, page, files, DeliveryContext{desktop, progressClient, {}});
    }
    CurlFtpClient::Options options() const {
        CurlFtpClient::Options options;
        options.timeoutSeconds = kTestTimeoutSeconds;
        return options;
    }
};

TEST_F(FtpProgressTest, ReportsFollowTheUploadToItsEnd) {
    startServer();
    const std::string page(300000, 'x');
    std::vector<Report> reports;
    CurlFtpClient reporting(options(), [&reports](std::uint64_t sent, std::uint64_t total) {
        reports.emplace_back(sent, total);
        return true;
    });
    ASSERT_EQ(deliverWith(reporting, page), DeliveryOutcome::Completed) << desktop.messages().size();
    EXPECT_EQ(remoteFile("meine_maps/map1.html"), page);
    ASSERT_FALSE(reports.empty());
    // The last reports may belong to the commands after the transfer.
    EXPECT_NE(std::find(reports.begin(), reports.end(), Report(page.size(), page.size())), reports.end());
    for (const auto& [sent, total] : reports) {
        if (total == 0)
            EXPECT_EQ(sent, 0u);  // connecting, folder commands
        else
            EXPECT_LE(sent, total);
    }
}

const std::vector<std::string> kCancelled{
    "Die \xDC"
    "bertragung wurde abgebrochen."};

TEST_F(FtpProgressTest, AReportThatSaysStopEndsTheUploadAsCancelled) {
    startServer({"--stall-data"});
    int reportsDuringUpload = 0;
    CurlFtpClient stopping(options(), [&reportsDuringUpload](std::uint64_t, std::uint64_t total) {
        // Connecting and the folder commands go on; the stalled upload is stopped at its second report.
        if (total == 0) return true;
        return ++reportsDuringUpload < 2;
    });
    EXPECT_EQ(deliverWith(stopping, std::string(200000, 'y')), DeliveryOutcome::Ended);
    EXPECT_EQ(reportsDuringUpload, 2);
    EXPECT_EQ(desktop.messages(), kCancelled);
    EXPECT_TRUE(desktop.texts(RecordingDesktop::Kind::OpenUrl).empty());
}

TEST_F(FtpProgressTest, StoppingWhileConnectingToASilentServerIsCancelledNotAFailedConnection) {
    SilentListener silent;
    ASSERT_NE(silent.port(), 0);
    config.SERVER = "127.0.0.1:" + std::to_string(silent.port());
    int reports = 0;
    CurlFtpClient stopping(options(), [&reports](std::uint64_t, std::uint64_t) { return ++reports < 2; });
    EXPECT_EQ(deliverWith(stopping, "<html></html>"), DeliveryOutcome::Ended);
    EXPECT_EQ(desktop.messages(), kCancelled);
}

}  // namespace
}  // namespace pinforge::test
