#include "curl_smtp.h"

#include <curl/curl.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <mutex>

#include "core/file_io.h"

namespace tickmind {
namespace {

// The read position in the message; the string must outlive the transfer.
struct Upload {
    const std::string* data;
    std::size_t pos = 0;
};

// Shared by Trace and Progress for one send. state starts as "connect" so a failure before any
// command is labelled with it; inAuth runs from an AUTH command to the first reply that is not
// 334.
struct Dialogue {
    const std::atomic<bool>* cancel = nullptr;
    std::string state = "connect";
    std::vector<std::string> replies;
    bool debug = false;
    bool inAuth = false;
    std::string log;
};

std::size_t ReadMessage(char* buffer, std::size_t size, std::size_t count, void* userp) {
    auto* up = static_cast<Upload*>(userp);
    const std::size_t room = size * count;
    const std::size_t left = up->data->size() - up->pos;
    // The last chunk is short, then 0 ends the upload: 10000 bytes with room 4096 give 4096, 4096,
    // 1808, 0.
    const std::size_t n = left < room ? left : room;
    std::memcpy(buffer, up->data->data() + up->pos, n);
    up->pos += n;
    return n;
}

int Progress(void* userp, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* d = static_cast<Dialogue*>(userp);
    // A nonzero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, which Send reports as
    // Abandoned.
    return d->cancel->load() ? 1 : 0;
}

std::string StateOf(const std::string& command) {
    // "MAIL FROM:<a@b>" gives the word "MAIL" and the state "MAIL FROM"; a command with no space
    // is its own word.
    const std::string word = command.substr(0, command.find(' '));
    if (word == "EHLO" || word == "HELO") return "EHLO";
    if (word == "MAIL") return "MAIL FROM";
    if (word == "RCPT") return "RCPT TO";
    return word;
}

bool IsReplyLine(const std::string& line) {
    // "250-" marks a continuation line, "250 " or a bare "250" the last one.
    return line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0])) &&
           std::isdigit(static_cast<unsigned char>(line[1])) &&
           std::isdigit(static_cast<unsigned char>(line[2])) &&
           (line.size() == 3 || line[3] == ' ' || line[3] == '-');
}

void ForEachLine(const char* data, std::size_t size, const std::function<void(std::string)>& f) {
    std::string_view text(data, size);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        // Lines split on LF lose a trailing CR; a last piece without LF is still passed on, and
        // empty data gives no call.
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        f(std::move(line));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

int Trace(CURL*, curl_infotype type, char* data, std::size_t size, void* userp) {
    auto* d = static_cast<Dialogue*>(userp);
    switch (type) {
    case CURLINFO_TEXT:
        if (d->debug) ForEachLine(data, size, [d](std::string line) { d->log += "* " + line + "\n"; });
        break;
    case CURLINFO_HEADER_OUT:
        ForEachLine(data, size, [d](std::string line) {
            if (line.empty()) return;
            // Credential lines after AUTH leave the state at the AUTH command, so a failing reply
            // reads "while AUTH" and the data never names a state. MaskedClientLine runs even
            // without a log to keep inAuth current.
            const bool inAuthBefore = d->inAuth;
            if (d->debug)
                d->log += "> " + MaskedClientLine(line, d->inAuth) + "\n";
            else
                MaskedClientLine(line, d->inAuth);
            if (!inAuthBefore || line.rfind("AUTH ", 0) == 0) d->state = StateOf(line);
        });
        break;
    case CURLINFO_HEADER_IN:
        ForEachLine(data, size, [d](std::string line) {
            if (line.empty()) return;
            if (d->debug) d->log += "< " + line + "\n";
            if (!IsReplyLine(line)) return;
            const int code = std::stoi(line.substr(0, 3));
            // 334 is the server's next log-in challenge; any other code ends the exchange.
            if (code != 334) d->inAuth = false;
            const bool last = line.size() == 3 || line[3] == ' ';
            // Only the last line of a reply is kept, e.g. "550 No such user while RCPT TO".
            if (last && code >= 400) d->replies.push_back(line + " while " + d->state);
            // After 354 the message body follows, so a later failure is labelled "message data".
            if (last && code == 354) d->state = "message data";
        });
        break;
    default:
        break;
    }
    // libcurl requires 0 from a debug callback.
    return 0;
}

bool ValidServer(const std::string& server) {
    // Only letters, digits, '.', '-', '_' and ':' reach the URL; ':' allows an IPv6 address,
    // bracketed in Send.
    if (server.empty()) return false;
    for (const char c : server)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' || c == ':'))
            return false;
    return true;
}

// curl_global_init runs once per process, however many transports are built.
std::once_flag curlInit;

} // namespace

std::string MaskedClientLine(const std::string& line, bool& inAuth) {
    if (line.rfind("AUTH ", 0) == 0) {
        inAuth = true;
        // "AUTH PLAIN <data>" becomes "AUTH PLAIN ***"; "AUTH LOGIN" alone is kept whole.
        const std::size_t mechEnd = line.find(' ', 5);
        return mechEnd == std::string::npos ? line : line.substr(0, mechEnd) + " ***";
    }
    // Lines sent while the exchange runs are credentials.
    if (inAuth) return "***";
    return line;
}

CurlSmtpTransport::CurlSmtpTransport(SmtpOptions options) : m_options(std::move(options)) {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

MailResult CurlSmtpTransport::Send(const SmtpJob& job, const std::atomic<bool>& cancel) {
    MailResult result;
    if (!ValidServer(job.server)) {
        result.failure = job.server.empty() ? MailFailure::NoServer : MailFailure::BadServer;
        result.error = job.server.empty() ? "No SMTP server is set." : "The SMTP server name is not valid.";
        return result;
    }
    if (job.recipients.empty()) {
        result.failure = MailFailure::NoRecipient;
        result.error = "No recipient address is set.";
        return result;
    }
    const bool implicitTls = job.port == m_options.implicitTlsPort;
    const std::string host = job.server.find(':') != std::string::npos ? "[" + job.server + "]" : job.server;
    // The name announced in EHLO is the URL's path.
    const std::string url = std::string(implicitTls ? "smtps://" : "smtp://") + host + ":" +
                            std::to_string(job.port) + "/" + job.server;

    CURL* curl = curl_easy_init();
    if (!curl) {
        result.failure = MailFailure::NoClient;
        result.error = "The SMTP client could not start.";
        return result;
    }
    Dialogue dialogue;
    dialogue.cancel = &cancel;
    dialogue.debug = !job.debugLogPath.empty();
    Upload upload{&job.data};
    curl_slist* recipients = nullptr;
    for (const std::string& r : job.recipients)
        recipients = curl_slist_append(recipients, r.c_str());
    // Zeroed, so an empty buffer means libcurl gave no detail.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const bool login = !job.password.empty();

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Keeps libcurl from using signals for its timeouts, as threaded use requires.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, job.from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadMessage);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(job.data.size()));
    // With a password the whole dialogue must be encrypted; without, encryption when offered.
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     login ? static_cast<long>(CURLUSESSL_ALL) : static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_options.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, m_options.caFile.c_str());
    if (login) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, job.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, job.password.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, m_options.connectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, m_options.totalSeconds);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // Always on, since Trace is only called in verbose mode and the error replies come from it.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, Trace);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &dialogue);
    // Without this the progress callback is never called and cancelling would not work.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &dialogue);

    const CURLcode code = curl_easy_perform(curl);
    // The recipient list must live until curl_easy_perform returns.
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);

    result.ok = code == CURLE_OK;
    result.replies = std::move(dialogue.replies);
    if (!result.ok) {
        // With a password the handle demands TLS, so this code means the server offered none
        // before the password went out.
        if (code == CURLE_USE_SSL_FAILED && login) {
            result.failure = MailFailure::NoEncryption;
            result.error = "The server offers no encrypted connection (STARTTLS): the password was not sent.";
        } else if (code == CURLE_ABORTED_BY_CALLBACK) {
            result.failure = MailFailure::Abandoned;
            result.error = "The send was abandoned when Tickmind ended.";
        } else {
            // libcurl's text for the code, with the error buffer's detail after it when there is
            // one.
            result.error = std::string(curl_easy_strerror(code)) +
                           (errorBuffer[0] ? std::string(": ") + errorBuffer : "");
        }
    }
    if (dialogue.debug) {
        // A debug log that cannot be written does not change the send's result.
        static_cast<void>(WriteFileAtomically(job.debugLogPath, dialogue.log));
    }
    return result;
}

} // namespace tickmind
