// Gate commands (Ping, AREAS, USER) and the ZConnect answers written for them.
#include "converter/gate.h"

#include <cstdlib>

#include "gateway/config.h"
#include "gateway/counterlog.h"
#include "gateway/lists.h"
#include "platform/ascii_case.h"
#include "platform/clock.h"
#include "platform/text_format.h"

namespace {

// Header lines and list rows all pass through here, which gives them the CR LF ending; an empty
// `line` yields the blank line that closes a header.
void appendLine(std::string& out, std::string_view line) {
    out += line;
    out += "\r\n";
}

// The answer body and subject of one command; false for an unknown command.
bool answerFor(const std::string& command, ZcReply& reply, std::string& body) {
    if (platform::equalIgnoringCase(command, "Ping")) {
        reply.bet = "Pong";
        appendLine(body, "ORLIVAN vom 29.04.1996");
    } else if (platform::equalIgnoringCase(command, "AREAS")) {
        reply.bet = "AREA-Liste";
        reply.file = "AREAS.TXT";
        // One row per area, in table order. An empty table leaves `body` empty, and the answer
        // then goes out with a length of 0.
        for (const AreaEntry& row : areaTable) {
            appendLine(body, row.fidoArea + " = " + row.zcBoard);
        }
    } else if (platform::equalIgnoringCase(command, "USER")) {
        reply.bet = "USER-Liste";
        reply.file = "USER.TXT";
        for (const UserEntry& row : userTable) {
            appendLine(body, row.zcAddress + " = " + row.fidoName);
        }
    } else {
        // An unknown command is answered too, with the subject repeated as the body and no line
        // end after it. The false result only makes answerGateCommand log a warning.
        reply.bet = "Kommando unbekannt";
        body = reply.bet;
        return false;
    }
    return true;
}

}  // namespace

std::string formatZcDate(int64_t time) {
    // The digits come from UTC, while the season letter and the offset come from local time: noon
    // UTC on 1 July 1996, shown in a summer zone two hours ahead, gives "19960701120000S+2".
    const std::tm utc = platform::toUtcTime(time);
    const std::tm local = platform::toLocalTime(time);
    // The sign is printed on its own, so the division works on the absolute value. An offset of
    // -12600 seconds gives 3 hours and a remainder of 1800, hence "-3:30"; for -1800 the hour is 0
    // and could not carry the sign.
    const long offset = std::labs(local.tm_gmtoff);
    std::string text = platform::formatText("%04d%02d%02d%02d%02d%02d%c%c%ld", utc.tm_year + 1900,
                                            utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                                            utc.tm_sec, local.tm_isdst > 0 ? 'S' : 'W',
                                            local.tm_gmtoff < 0 ? '-' : '+', offset / 3600);
    if (offset % 3600 != 0) {
        text += platform::formatText(":%02ld", offset % 3600 / 60);
    }
    return text;
}

// `reply.len` must already hold the body size, because the header is written in front of the body.
// Optional texts are left out when empty, and KOM when it is 0.
void writeZcReplyHeader(std::string& out, const ZcReply& reply) {
    const auto optional = [&out](const char* name, const std::string& value) {
        if (!value.empty()) {
            appendLine(out, std::string(name) + value);
        }
    };
    appendLine(out, "ABS: " + reply.abs);
    appendLine(out, "BET: " + reply.bet);
    optional("BEZ: ", reply.bez);
    if (reply.eb) {
        appendLine(out, "EB:");
    }
    appendLine(out, "EDA: " + formatZcDate(reply.eda));
    appendLine(out, "EMP: " + reply.emp);
    optional("FILE: ", reply.file);
    optional("GATE: ", reply.gate);
    if (reply.kom != 0) {
        appendLine(out, platform::formatText("KOM: %u", reply.kom));
    }
    appendLine(out, platform::formatText("LEN: %u", reply.len));
    optional("MAILER: ", reply.mailer);
    appendLine(out, "MID: " + reply.mid);
    optional("ORG: ", reply.org);
    appendLine(out, "ROT: " + (reply.rot.empty() ? gatewayConfig.kestrunename : reply.rot));
    if (reply.statEb) {
        appendLine(out, "STAT: EB");
    }
    if (reply.typBin) {
        appendLine(out, "TYP: BIN");
    }
    appendLine(out, "");
}

void answerGateCommand(platform::InputFile& input, ReplyBuffer& reply, uint32_t len,
                       const std::string& command, const std::string& sender,
                       const std::string& mid) {
    // Read once, so that MID and EDA of the answer carry the same time.
    const int64_t now = platform::currentTime();
    const std::string& name = gatewayConfig.kestrunename;
    ZcReply answer;
    answer.gate = gatewayConfig.gateHeaderText;
    answer.abs = "gate@" + name;
    answer.mid =
        platform::formatText("%lld.%u@%s", static_cast<long long>(now), nextMid(), name.c_str());
    answer.bez = mid;
    answer.eda = now;
    answer.emp = sender;
    std::string body;
    const bool known = answerFor(command, answer, body);
    // Counted in bytes with the line ends: the Ping body has 22 characters plus CR LF, so its
    // header says "LEN: 24".
    answer.len = static_cast<uint32_t>(body.size());
    std::string message;
    writeZcReplyHeader(message, answer);
    message += body;
    collectAnswer(reply, message);
    if (!known) {
        logMessage(gatewayConfig.orlivanlog, "Warnung: Unbekanntes Gatekommando \"%s\"!",
                   command.c_str());
    }
    // Nothing above reads from the input, so its position is still the first body byte. The
    // command's body is skipped unread, for unknown commands as well.
    input.seekTo(input.position() + len);
}
