// flow/upload.h — the game-log upload a tester sends to a server of the team's own (developer key
// U): the server's keys in config.txt, the FTP exchange step by step and its log lines.
#pragma once

#include <string>
#include <vector>

// Optional config.txt keys of a tester's server: read by the upload, never written by the game.
inline constexpr const char* FTP_KEY_SERVER   = "UPLOAD_SERVER";     // unset: nothing is sent
inline constexpr const char* FTP_KEY_PORT     = "UPLOAD_PORT";       // 21
inline constexpr const char* FTP_KEY_USER     = "UPLOAD_USER";       // "Gamelogs"
inline constexpr const char* FTP_KEY_PASSWORD = "UPLOAD_PASSWORD";   // sent unencrypted, never logged
inline constexpr const char* FTP_KEY_FOLDER   = "UPLOAD_FOLDER";     // "logs"
inline constexpr int FTP_PORT_DEFAULT = 21;
extern std::string Ftp_ServerName;
extern int      Ftp_ServerIP;               // IPv4 in host byte order; 0 when not resolved
extern int      Ftp_Port;
extern std::string Ftp_User, Ftp_Password, Ftp_Folder;
extern int      Ftp_Socket;                 // the control connection; the line reads work on it
extern int      Ftp_Connected;              // 1 while the control connection is up
extern int      Ftp_Abort;                  // the last check failed or a reply timed out
extern int      Ftp_DataPort;               // from the last passive-mode reply; 0 when unusable
extern std::string Ftp_LastReply;           // the last non-empty line received
extern int      Ftp_ReplyLimitMs;           // 3000: the wait for one reply line
extern int      Ftp_ConnectLimitMs;         // 5000: the wait for a connection
extern std::string Ftp_FailedStep;          // the step the failure notice names; "" none failed
extern int      Ftp_Delivered;              // 1 once the server confirmed the whole file (226)
// The whole upload of the log export; blocks the main loop until done. 1 when the file arrived.
// No server set up: a notice says so and nothing is sent; any failure: a notice naming the step.
int             Logs_Upload();
void            sendCredentials();          // user, pass, type i: the three run together
void            sendCwd(const std::string& folder);
void            sendstoredata(const std::string& path);   // pasv, stor, the file, 150 and 226
void            Ftp_Quit();
void            Ftp_SendLine(const std::string& command);  // command + CR LF
std::string     receiveLineFromServer();    // "" on a time-out (Ftp_Abort = 1) or a lost connection
std::string     Ftp_SendAndReceive(const std::string& command);
int             Ftp_Check(const std::string& code);        // 1 when the last reply starts with code
int             Ftp_ParsePasvPort(const std::string& reply);   // 0 when it gives no usable port
int             Ftp_SendFileOnPort(int port, const std::string& path);   // 1 when it all went
std::vector<std::string> Str_Split(const std::string& text, char separator);   // separators + 1 pieces
void            Ftp_LogOut(const std::string& text);   // "OUT: " commands
void            Ftp_LogIn(const std::string& text);    // "IN:  " replies
void            Ftp_LogSys(const std::string& text);   // "SYS: " the client's remarks
void            Ftp_LogDbg(const std::string& text);   // "DBG: "
