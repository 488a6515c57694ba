// Compiling and showing help files from the command line.
#include "help/helpc/helpc_run.h"

#include <vector>

#include "help/help_file.h"
#include "help/helpc/help_source.h"
#include "platform/console.h"
#include "platform/file.h"
#include "platform/text_format.h"

// Reads the source and builds the image wholly in memory; the output path is touched only after
// compiling has succeeded, so errors in the source cannot harm an earlier help file.
HelpcExit CompileHelpFile(const std::string& sourcePath, const std::string& outputPath) {
    std::string source;
    if (!platform::readWholeFile(sourcePath, source)) {
        platform::printConsole(platform::ConsoleStream::Err, "helpc: cannot read %s\n",
                               sourcePath.c_str());
        return HelpcFailed;
    }
    std::string image;
    std::vector<SourceError> errors;
    if (!CompileHelpSource(source, image, errors)) {
        // One run reports every error that was found, not just the first.
        for (const SourceError& error : errors) {
            platform::printConsole(platform::ConsoleStream::Err, "%s:%d: %s\n", sourcePath.c_str(),
                                   error.line, error.message.c_str());
        }
        return HelpcFailed;
    }
    if (!platform::replaceFileAtomically(outputPath, image)) {
        platform::printConsole(platform::ConsoleStream::Err, "helpc: cannot write %s\n",
                               outputPath.c_str());
        return HelpcFailed;
    }
    return HelpcOk;
}

// Opens the file, lays out the topic at the given width and gathers the listing in one string,
// which is written in a single call at the end.
HelpcExit ShowHelpTopic(const std::string& helpPath, uint16_t context, int width) {
    platform::InputFile stream;
    HelpFile file;
    // The file is opened first and then handed over to `file`. A path that cannot be opened ends
    // here too, with the same message and exit code as a file of the wrong format.
    if (!stream.open(helpPath) || !file.Open(std::move(stream))) {
        platform::printConsole(platform::ConsoleStream::Err, "helpc: %s is not a valid help file\n",
                               helpPath.c_str());
        return HelpcInvalidFile;
    }
    std::unique_ptr<HelpTopic> topic = file.GetTopic(context);
    // The width has to be set before lines or link positions are asked for, since both depend on
    // the layout.
    topic->SetWidth(width);
    const int lines = topic->NumLines();
    std::string listing = platform::formatText("lines %d links %d\n", lines, topic->NumLinks());
    // Display lines are numbered from 1, unlike the links below, which are indexed from 0.
    for (int n = 1; n <= lines; ++n) {
        listing += topic->GetLine(n);
        listing += '\n';
    }
    const std::vector<HelpLinkPosition> positions = topic->GetLinkPositions();
    for (size_t i = 0; i < positions.size(); ++i) {
        // Relies on the positions having the same order as Links(). The printed number is one
        // higher than the index, so the link at index 0 appears as "link 1".
        const HelpLink& link = topic->Links()[i];
        listing +=
            platform::formatText("link %zu target %u line %d column %d length %u\n", i + 1,
                                 link.target, positions[i].line, positions[i].column, link.length);
    }
    platform::writeConsole(platform::ConsoleStream::Out, listing);
    return HelpcOk;
}

// The caller picks the stream: main passes standard output when help was asked for and standard
// error after a wrong command line.
void PrintHelpcUsage(platform::ConsoleStream stream) {
    platform::writeConsole(stream,
                           "usage: helpc SOURCE OUTPUT\n"
                           "       helpc --show HELPFILE CONTEXT WIDTH\n"
                           "Compiles a help source into a help file, or shows the display lines "
                           "and links\nof one topic (CONTEXT decimal or 0x hexadecimal).\n");
}
