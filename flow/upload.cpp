// flow/upload.cpp — sends the player's game log to a tester's FTP server: one blocking call that
// logs in, changes to the upload folder, stores the file over a passive data connection and quits,
// while a conversation box says that the report is on its way. Nothing is sent unless config.txt
// names a server; the game ships with none. The transfer is plain FTP: the password travels
// unencrypted and never reaches the log.
// Application code: it reads the configuration, the log export's name and the conversations.
#include "core/core.h"

#include <algorithm>
#include <cstdlib>

#include "core/gfx.h"
#include "core/gui.h"
#include "flow/flow.h"
#include "flow/msgbox.h"
#include "flow/upload.h"
#include "platform/plat_draw.h"
#include "platform/plat_file.h"
#include "platform/plat_net.h"
#include "platform/plat_time.h"
#include "scenes/scenes.h"

std::string Ftp_ServerName;
int         Ftp_ServerIP = 0;
int         Ftp_Port = FTP_PORT_DEFAULT;
std::string Ftp_User = "Gamelogs";
std::string Ftp_Password;
std::string Ftp_Folder = "logs";
int         Ftp_Socket = PLATNET_NONE;
int         Ftp_Connected = 0;
int         Ftp_Abort = 0;
int         Ftp_DataPort = 0;
std::string Ftp_LastReply;
int         Ftp_ReplyLimitMs = 3000;
int         Ftp_ConnectLimitMs = 5000;
std::string Ftp_FailedStep;
int         Ftp_Delivered = 0;

namespace {

constexpr size_t FTP_LINE_MAX = 1024;          // a longer reply line keeps its start
constexpr int FTP_GREETING_LINES_MAX = 64;      // lines of a many-line greeting skipped at most
constexpr size_t FTP_BLOCK = 4096;              // bytes per write on the data connection
constexpr int64_t FTP_FILE_MAX = 64LL * 1024 * 1024;   // a log export is far smaller

// The step names the failure notice gives, in the order the exchange runs them.
const char* const STEP_CONNECT = "connecting to the server";
const char* const STEP_GREETING = "the server's greeting";
const char* const STEP_LOGIN = "logging in";
const char* const STEP_FOLDER = "opening the upload folder";
const char* const STEP_PASSIVE = "opening the data connection";
const char* const STEP_FILE = "reading the game log";
const char* const STEP_TRANSFER = "sending the file";

// The first failed step is the one the notice names.
void Fail(const char* step)
{
    if (Ftp_FailedStep.empty()) Ftp_FailedStep = step;
}

// Ftp_Check, remembering the step of the first failure.
void CheckStep(const std::string& code, const char* step)
{
    Ftp_Check(code);
    if (Ftp_Abort) Fail(step);
}

int ToPort(const std::string& text)
{
    const int v = Str_ToInt(text);
    return v > 0 && v <= 65535 ? v : FTP_PORT_DEFAULT;
}

// The leading digits of a piece of a passive reply, 0..255; -1 when it starts with none or is larger.
int ByteValue(const std::string& piece)
{
    size_t i = 0;
    while (i < piece.size() && piece[i] == ' ') ++i;
    int v = 0, digits = 0;
    for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i, ++digits) {
        v = v * 10 + (piece[i] - '0');
        if (v > 255) return -1;
    }
    return digits ? v : -1;
}

std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The settings of a tester's config.txt; they are only read, so the game never adds them.
void ReadSettings()
{
    std::string text;
    if (Config_Path.empty() || !PlatFile_ReadAll(Config_Path, text)) text.clear();
    Ftp_ServerName = Config_GetValue(text, FTP_KEY_SERVER);
    Ftp_Port = ToPort(Config_GetValue(text, FTP_KEY_PORT));
    const std::string user = Config_GetValue(text, FTP_KEY_USER);
    Ftp_User = user.empty() ? "Gamelogs" : user;
    Ftp_Password = Config_GetValue(text, FTP_KEY_PASSWORD);
    const std::string folder = Config_GetValue(text, FTP_KEY_FOLDER);
    Ftp_Folder = folder.empty() ? "logs" : folder;
}

void CloseControl()
{
    PlatNet_Close(Ftp_Socket);
    Ftp_Socket = PLATNET_NONE;
    Ftp_Connected = 0;
}

// Draws the dialogs and flips, twice, so the box is on both pages while the game waits. A line
// just started is still at alpha 0: the box shows at full alpha at once here.
void ShowSendingBox()
{
    conv_alpha = 1;
    conv_line_state = 1;
    for (int page = 0; page < 2; ++page) {
        PlatDraw_Cls();
        Dlg_DrawAll();
        PlatDraw_Flip(false);
    }
    PlatTime_Sleep(50);
}

void ShowFailure()
{
    if (Conv_IsOnTop()) Dlg_Close();
    MsgBox_OpenNotice(MBTXT_UPLOAD_FAILED + " " + Ftp_FailedStep + ".", "Dlg_UploadFailed");
}

} // namespace

void Ftp_LogOut(const std::string& text) { Log_Print("OUT: " + text); }
void Ftp_LogIn(const std::string& text) { Log_Print("IN:  " + text); }
void Ftp_LogSys(const std::string& text) { Log_Print("SYS: " + text); }
void Ftp_LogDbg(const std::string& text) { Log_Print("DBG: " + text); }

std::vector<std::string> Str_Split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

void Ftp_SendLine(const std::string& command)
{
    if (Ftp_Socket == PLATNET_NONE || !Ftp_Connected) {
        Ftp_LogSys("You are not connected yet");
        return;
    }
    Ftp_LogOut(command.compare(0, 5, "pass ") == 0 ? "pass ****" : command);
    const std::string bytes = command + "\r\n";
    if (!PlatNet_Write(Ftp_Socket, bytes.data(), bytes.size(), Ftp_ReplyLimitMs)) {
        Ftp_LogSys("the server does not take the command any more");
        CloseControl();
    }
}

std::string receiveLineFromServer()
{
    if (Ftp_Socket == PLATNET_NONE || !Ftp_Connected) return "";
    std::string line;
    const int got = PlatNet_ReadLine(Ftp_Socket, line, Ftp_ReplyLimitMs, FTP_LINE_MAX);
    if (got == 0) {
        Ftp_LogSys("TIMEOUT in receiveLineFromServer");
        Ftp_Abort = 1;
        return "";
    }
    if (got < 0) {
        Ftp_LogSys("the server closed the connection");
        CloseControl();
    }
    if (!line.empty()) {
        Ftp_LogIn(line);
        Ftp_LastReply = line;
    }
    return line;
}

std::string Ftp_SendAndReceive(const std::string& command)
{
    Ftp_SendLine(command);
    return receiveLineFromServer();
}

int Ftp_Check(const std::string& code)
{
    if (code == "331" && Ftp_LastReply.compare(0, 3, "220") == 0) {
        Ftp_LogDbg("receiving more to get rid of the 220's");
        for (int n = 0; n < FTP_GREETING_LINES_MAX && Ftp_LastReply.compare(0, 3, "220") == 0; ++n)
            if (receiveLineFromServer().empty()) break;
    }
    const std::string got = Ftp_LastReply.substr(0, code.size());
    if (got != code) {
        Ftp_LogSys("check (" + code + ") is wrong, got " + got + " ...aborting");
        Ftp_Abort = 1;
        return 0;
    }
    Ftp_LogSys("check is ok (" + code + ").");
    Ftp_Abort = 0;
    return 1;
}

int Ftp_ParsePasvPort(const std::string& reply)
{
    // "227 Entering Passive Mode (h1,h2,h3,h4,p1,p2)." with or without the full stop: the last
    // character goes, then the last two numbers make the port; the host numbers are not used
    const size_t open = reply.rfind('(');
    if (open == std::string::npos) return 0;
    std::string inside = reply.substr(open + 1);
    if (!inside.empty()) inside.pop_back();
    const std::vector<std::string> pieces = Str_Split(inside, ',');
    if (pieces.size() < 2) return 0;
    const int hi = ByteValue(pieces[pieces.size() - 2]), lo = ByteValue(pieces.back());
    if (hi < 0 || lo < 0) return 0;
    return hi * 256 + lo;
}

int Ftp_SendFileOnPort(int port, const std::string& path)
{
    std::string bytes;
    const int64_t size = PlatFile_Size(path);
    if (size < 0 || size > FTP_FILE_MAX || !PlatFile_ReadAll(path, bytes)) {
        Ftp_LogSys("can't read " + path);
        Fail(STEP_FILE);
        return 0;
    }
    std::string why;
    const int data = PlatNet_Connect((uint32_t)Ftp_ServerIP, port, Ftp_ConnectLimitMs, &why);
    if (data == PLATNET_NONE) {
        Ftp_LogSys("socket failed: " + why);
        Fail(STEP_PASSIVE);
        return 0;
    }
    bool sent = true;
    for (size_t at = 0; at < bytes.size() && sent; at += FTP_BLOCK)
        sent = PlatNet_Write(data, bytes.data() + at, std::min(FTP_BLOCK, bytes.size() - at), Ftp_ReplyLimitMs);
    // closing the data connection tells the server that the file is complete
    PlatNet_Close(data);
    if (!sent) {
        Ftp_LogSys("the data connection broke off while sending " + path);
        Fail(STEP_TRANSFER);
        return 0;
    }
    Ftp_LogSys("succesfully transfered file " + BaseName(path));
    return 1;
}

void sendCredentials()
{
    if (Ftp_Abort) {
        Ftp_LogSys("... aborting sendCredentials");
        return;
    }
    // the three run together: the last check decides (a 530 to the user may still log in)
    Ftp_SendAndReceive("user " + Ftp_User);
    Ftp_Check("331");
    Ftp_SendAndReceive("pass " + Ftp_Password);
    Ftp_Check("230");
    Ftp_SendAndReceive("type i");
    CheckStep("200", STEP_LOGIN);
}

void sendCwd(const std::string& folder)
{
    if (Ftp_Abort) {
        Ftp_LogSys("... aborting sendCwd " + folder);
        return;
    }
    Ftp_SendAndReceive("cwd " + folder);
    CheckStep("250", STEP_FOLDER);
}

void sendstoredata(const std::string& path)
{
    if (Ftp_Abort) {
        Ftp_LogSys("... aborting sendstoredata");
        return;
    }
    const std::string reply = Ftp_SendAndReceive("pasv");
    Ftp_DataPort = Ftp_ParsePasvPort(reply);
    CheckStep("227", STEP_PASSIVE);
    Ftp_SendLine("stor " + BaseName(path));
    Ftp_SendFileOnPort(Ftp_DataPort, path);
    receiveLineFromServer();
    CheckStep("150", STEP_TRANSFER);
    receiveLineFromServer();
    CheckStep("226", STEP_TRANSFER);
    Ftp_Delivered = Ftp_FailedStep.empty() && !Ftp_Abort ? 1 : 0;
}

void Ftp_Quit()
{
    Ftp_SendAndReceive("quit");
}

int Logs_Upload()
{
    ReadSettings();
    Ftp_FailedStep.clear();
    Ftp_Delivered = 0;
    if (Ftp_ServerName.empty()) {
        Ftp_LogSys("no upload server in config.txt: nothing sent");
        MsgBox_OpenNotice(MBTXT_UPLOAD_NOT_SET_UP, "Dlg_UploadNotSetUp");
        return 0;
    }
    Ftp_ServerIP = (int)PlatNet_Resolve(Ftp_ServerName);
    if (Ftp_ServerIP == 0) Ftp_LogSys("could not resolve servername " + Ftp_ServerName + " ... are you online??");
    CloseControl();

    std::string why;
    Ftp_Socket = PlatNet_Connect((uint32_t)Ftp_ServerIP, Ftp_Port, Ftp_ConnectLimitMs, &why);
    if (Ftp_Socket == PLATNET_NONE) {
        Ftp_LogSys("couldnt connect to " + Ftp_ServerName + ": " + why);
        Fail(STEP_CONNECT);
        ShowFailure();
        return 0;
    }
    Ftp_LogSys("connect ok");
    Ftp_Connected = 1;
    receiveLineFromServer();
    CheckStep("220", STEP_GREETING);

    ConvDlg::Start(CONV_REPORT_SENDING, 0);
    ShowSendingBox();

    sendCredentials();
    sendCwd(Ftp_Folder);
    const std::string path = UserLogs_ExportPath();
    sendstoredata(path);
    Ftp_Quit();

    if (!Ftp_Delivered) {
        Fail(STEP_TRANSFER);
        ShowFailure();
        return 0;
    }
    ConvDlg::Start(CONV_REPORT_SENT, 0);
    return 1;
}
