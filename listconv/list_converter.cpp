// Record-by-record copying of the two predecessor lists into "left = right" rows.
#include "listconv/list_converter.h"

#include <string>
#include <vector>

#include "gateway/text_line_reader.h"
#include "platform/backup.h"
#include "platform/buffered_file.h"
#include "platform/console.h"
#include "platform/file.h"
#include "platform/path.h"

namespace {

// Characters of an input line that are used; the rest of a longer line is skipped.
constexpr size_t MaxInputLineLength = 80;

// One list: its input of fixed-size records and the output of one row per record.
struct ListConversion {
    const char* input;
    const char* output;
    size_t linesPerRecord;
    // The left side is the first line up to its first comma (empty without one) instead of
    // the whole first line. The right side is always the second line.
    bool leftBeforeComma;
};

constexpr ListConversion Conversions[] = {
    {"NAMES.ZER", "USER.TXT", 5, false},
    {"AREAS.ZER", "AREAS.TXT", 2, true},
};

enum class ConversionResult {
    Converted,
    InputMissing,
    CannotBackUp,
    CannotCreate,
    ReadFailed,
    WriteFailed
};

constexpr char Usage[] =
    "Aufruf: PELLITH.EXE\n"
    "\n"
    "Pellith nimmt keine Parameter. Im aktuellen Verzeichnis konvertiert es die Listen des\n"
    "Vorg\x84ngers Hollaveq: NAMES.ZER nach USER.TXT und AREAS.ZER nach AREAS.TXT. Eine\n"
    "vorhandene USER.TXT oder AREAS.TXT wird vorher als USER.BAK bzw. AREAS.BAK gesichert.\n";

void printTitle() {
    platform::writeConsole(
        platform::ConsoleStream::Out,
        "Pellith - Hollaveq nach Kestrune Konverter\n"
        "\n"
        "Konvertiert NAMES.ZER nach USER.TXT und AREAS.ZER nach AREAS.TXT. Beide Dateien\n"
        "werden im aktuellen Verzeichnis erwartet\n"
        "\n"
        "\n");
}

std::string leftSide(const ListConversion& list, const std::string& firstLine) {
    if (!list.leftBeforeComma) {
        return firstLine;
    }
    const size_t comma = firstLine.find(',');
    return comma == std::string::npos ? std::string() : firstLine.substr(0, comma);
}

// Writes one row per record, testing for the end only after a whole record, so that every
// opened input gives at least one row and missing lines of the last record read as empty.
ConversionResult copyRecords(const ListConversion& list, TextLineReader& reader,
                             platform::OutputFile& output) {
    std::vector<std::string> lines(list.linesPerRecord);
    do {
        for (std::string& line : lines) {
            reader.ReadLine(line);
        }
        if (reader.Failed()) {
            return ConversionResult::ReadFailed;
        }
        output.write(leftSide(list, lines[0]) + " = " + lines[1] + "\r\n");
        if (output.failed()) {
            return ConversionResult::WriteFailed;
        }
    } while (!reader.AtEnd());
    if (reader.Failed()) {
        return ConversionResult::ReadFailed;
    }
    return output.close() ? ConversionResult::Converted : ConversionResult::WriteFailed;
}

ConversionResult convertList(const ListConversion& list) {
    TextLineReader reader(MaxInputLineLength, true);
    if (!reader.Open(list.input)) {
        return ConversionResult::InputMissing;
    }
    platform::printConsole(platform::ConsoleStream::Out, "Konvertiere %s -> %s\n", list.input,
                           list.output);
    // The new list keeps the name of the file it replaces, whatever its letter case.
    const std::string outputPath = platform::resolvePath(list.output);
    if (platform::fileExists(outputPath) && !platform::isDirectory(outputPath)) {
        if (!platform::moveToBackup(list.output)) {
            return ConversionResult::CannotBackUp;
        }
        platform::printConsole(platform::ConsoleStream::Out, "Alte %s gesichert als %s\n",
                               list.output, platform::backupName(list.output).c_str());
    }
    platform::OutputFile output(platform::createTruncated(outputPath));
    if (!output.isOpen()) {
        return ConversionResult::CannotCreate;
    }
    return copyRecords(list, reader, output);
}

void printError(ConversionResult result, const ListConversion& list) {
    switch (result) {
        case ConversionResult::CannotBackUp:
            platform::printConsole(platform::ConsoleStream::Out,
                                   "Fehler: %s kann nicht gesichert werden!\n", list.output);
            break;
        case ConversionResult::CannotCreate:
            platform::printConsole(platform::ConsoleStream::Out,
                                   "Fehler: %s kann nicht angelegt werden!\n", list.output);
            break;
        case ConversionResult::ReadFailed:
            platform::printConsole(platform::ConsoleStream::Out, "Fehler beim Lesen von %s!\n",
                                   list.input);
            break;
        case ConversionResult::WriteFailed:
            platform::printConsole(platform::ConsoleStream::Out, "Fehler beim Schreiben von %s!\n",
                                   list.output);
            break;
        case ConversionResult::Converted:
        case ConversionResult::InputMissing:
            break;
    }
}

}  // namespace

int runListConverter() {
    printTitle();
    for (const ListConversion& list : Conversions) {
        const ConversionResult result = convertList(list);
        if (result != ConversionResult::Converted && result != ConversionResult::InputMissing) {
            printError(result, list);
            return ListConverterIoError;
        }
    }
    return 0;
}

void printListConverterUsage() {
    platform::writeConsole(platform::ConsoleStream::Out, Usage);
}
