// "&Erzeugen" with an upload, against the real FTP test server: the page arrives and the browser address
// opens; an upload that hangs shows its progress over the window, and "Abbrechen" ends it with the
// window's message.

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "FtpTestServer.h"
#include "GuiFixture.h"
#include "dialogs/MainDialog.h"

using namespace pinforge;
using namespace pinforge::testing;

namespace {

constexpr const char* kUser = "pinforge";
constexpr const char* kPassword = "geheim";

struct Upload {
    explicit Upload(bool stall) {
        std::filesystem::create_directories(root.path() + "home");
        server = std::make_unique<test::FtpTestServer>(test::FtpTestServer::Options{
            root.path() + "home", kUser, kPassword, std::string(),
            stall ? std::vector<std::string>{"--stall-data"} : std::vector<std::string>{}});
        // The configuration the window opens uploads to the server.
        const std::string ftp = "FTP_Neue Einstellung";
        f.store->set(ftp, "SERVER", "127.0.0.1:" + std::to_string(server->port()));
        f.store->set(ftp, "USER", kUser);
        f.store->set(ftp, "PWD", kPassword);
        f.store->set(ftp, "WWW_URL", "https://www.example.com/meine_maps/map1.html");
    }
    std::string uploaded() const { return readFile(root.path() + "home/meine_maps/map1.html"); }

    GuiFixture f;
    TempFolder root;
    std::unique_ptr<test::FtpTestServer> server;
};

CurlFtpClient::Options patientOptions() {
    CurlFtpClient::Options options;
    options.timeoutSeconds = 30;  // longer than the test waits: only "Abbrechen" ends a hanging upload
    return options;
}

}  // namespace

class UploadTest : public QObject {
    Q_OBJECT
private slots:
    void thePageIsUploadedAndItsAddressOpened() {
        Upload upload(false);
        QVERIFY2(upload.server->port() != 0, upload.server->error().c_str());
        MainDialog dialog(*upload.f.app, patientOptions());
        QTest::mouseClick(control<QPushButton>(&dialog, "generateButton"), Qt::LeftButton);
        QCOMPARE(upload.f.desktop.messages(), std::vector<std::string>{});
        QVERIFY(upload.uploaded().find("<title>Meine Map</title>") != std::string::npos);
        QCOMPARE(upload.f.desktop.texts(RecordingDesktop::Kind::OpenUrl),
                 std::vector<std::string>{"https://www.example.com/meine_maps/map1.html"});
        QVERIFY(control<QLabel>(&dialog, "statusLabel")->text().startsWith(QStringLiteral("Seite erzeugt:")));
    }

    void aHangingUploadShowsItsProgressAndAbbrechenEndsIt() {
        Upload upload(true);
        QVERIFY2(upload.server->port() != 0, upload.server->error().c_str());
        MainDialog dialog(*upload.f.app, patientOptions());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QString shownLabel;
        whenModal<QProgressDialog>([&shownLabel](QProgressDialog& progress) {
            shownLabel = progress.labelText();
            progress.grab().save(screenshotPath(QStringLiteral("upload-progress")));
            QTest::mouseClick(progress.findChild<QPushButton*>(), Qt::LeftButton);
        });
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(control<QPushButton>(&dialog, "generateButton"), Qt::LeftButton);

        QVERIFY(clock.elapsed() < 15000);
        const std::vector<std::string> messages = upload.f.desktop.messages();
        QVERIFY2(shownLabel.startsWith(QStringLiteral("Die Seite wird übertragen")),
                 messages.empty() ? "no message" : messages[0].c_str());
        QCOMPARE(upload.f.desktop.messages(), std::vector<std::string>{"Die \xDC"
                                                                       "bertragung wurde abgebrochen."});
        QVERIFY(upload.f.desktop.texts(RecordingDesktop::Kind::OpenUrl).empty());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(control<QPushButton>(&dialog, "generateButton")->isEnabled());
        QVERIFY(control<QLabel>(&dialog, "statusLabel")->text().contains(QStringLiteral("nicht geliefert")));
    }
};

QTEST_MAIN(UploadTest)
#include "UploadTest.moc"
