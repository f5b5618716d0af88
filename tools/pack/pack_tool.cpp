// The pack tool's commands; see pack_tool.h and README.md.
#include "tools/pack/pack_tool.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/payload_format.h"
#include "tools/pack/data_file.h"
#include "tools/pack/extract.h"
#include "tools/pack/listing.h"
#include "tools/pack/manifest.h"
#include "tools/pack/payload_writer.h"
#include "tools/pack/verify.h"

namespace {

// Exit statuses for a failed command and an unusable command line, as pack_tool.h lists; success
// is 0.
constexpr int kFailed = 1;
constexpr int kBadCommandLine = 2;

// One set of options shared by all subcommands; each subcommand fills only its own fields. output
// defaults to kDataFileName, which the help shows through capture_default_str.
struct Options {
    std::string manifest;
    std::string output = kDataFileName;
    std::string dataFile;
    std::string folder;
    bool json = false;
};

// Every message on err starts with "pack: ".
int Failure(std::ostream& err, const std::string& message) {
    err << "pack: " << message << "\n";
    return kFailed;
}

int RunPack(const Options& options, std::ostream& out, std::ostream& err) {
    PackPlan plan;
    std::string error;
    // WritePayload runs only if the manifest was read. Either step leaves its message in error.
    if (!ReadManifest(options.manifest, &plan, &error) ||
        !WritePayload(&plan, options.output, &error)) {
        return Failure(err, error);
    }
    out << "wrote " << options.output << ": " << plan.entries.size() << " entries\n";
    return 0;
}

// Opens and checks a data file; gives 0 with the message written to `err`.
int LoadDataFile(const std::string& path, std::ifstream* stream, ByteSource* source, DataFile* file,
                 std::ostream& err) {
    std::string error;
    if (!OpenFileSource(path, stream, source, &error)) {
        Failure(err, error);
        return 0;
    }
    if (!ReadDataFile(source, file, &error)) {
        Failure(err, path + ": " + error);
        return 0;
    }
    return 1;
}

int RunList(const Options& options, std::ostream& out, std::ostream& err) {
    std::ifstream stream;
    ByteSource source;
    DataFile file;
    if (!LoadDataFile(options.dataFile, &stream, &source, &file, err)) {
        return kFailed;
    }
    // Only list checks the layout before using the file. verify reports its own problems, one line
    // each.
    const std::string problem = FirstLayoutProblem(file);
    if (!problem.empty()) {
        return Failure(err, options.dataFile + ": " + problem);
    }
    out << (options.json ? ListingJson(file) : ListingText(file));
    return 0;
}

int RunVerify(const Options& options, std::ostream& out, std::ostream& err) {
    std::ifstream stream;
    ByteSource source;
    DataFile file;
    if (!LoadDataFile(options.dataFile, &stream, &source, &file, err)) {
        return kFailed;
    }
    const std::vector<std::string> problems = VerifyDataFile(&source, file);
    for (const std::string& problem : problems) {
        out << options.dataFile << ": " << problem << "\n";
    }
    // The count comes from the file's header, and is printed on success and on failure.
    const size_t count = file.header.recordCount;
    if (!problems.empty()) {
        out << options.dataFile << ": " << problems.size() << " problem(s) in " << count
            << " records\n";
        return kFailed;
    }
    out << options.dataFile << ": " << count << " records, all sound\n";
    return 0;
}

int RunExtract(const Options& options, std::ostream& out, std::ostream& err) {
    std::ifstream stream;
    ByteSource source;
    DataFile file;
    if (!LoadDataFile(options.dataFile, &stream, &source, &file, err)) {
        return kFailed;
    }
    size_t written = 0;
    std::string error;
    // written gets the number of files ExtractPayload wrote, for the summary line.
    if (!ExtractPayload(&source, file, options.folder, &written, &error)) {
        return Failure(err, options.dataFile + ": " + error);
    }
    out << "extracted " << written << " files to " << options.folder << "\n";
    return 0;
}

int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app("Builds and inspects the payload data files of the setup program.", "pack");
    // Exactly one subcommand must be given, so the final branch in Run can only be extract.
    app.require_subcommand(1, 1);
    Options options;
    CLI::App* pack = app.add_subcommand("pack", "Build a payload data file from a manifest");
    pack->add_option("manifest", options.manifest, "TOML manifest")->required();
    pack->add_option("-o,--output", options.output, "Data file to write")->capture_default_str();
    CLI::App* list = app.add_subcommand("list", "Show the header and records of a data file");
    list->add_option("file", options.dataFile, "Payload or uninstall data file")->required();
    list->add_flag("--json", options.json, "Write JSON instead of a table");
    CLI::App* verify = app.add_subcommand("verify", "Check every entry's bounds and checksum");
    verify->add_option("file", options.dataFile, "Payload or uninstall data file")->required();
    CLI::App* extract = app.add_subcommand("extract", "Write the entries of a payload to a folder");
    extract->add_option("file", options.dataFile, "Payload data file")->required();
    extract->add_option("folder", options.folder, "Folder to write into")->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& failure) {
        // app.exit prints the help or the error. A help request gives 0; any other parse error
        // gives kBadCommandLine.
        return app.exit(failure, out, err) == 0 ? 0 : kBadCommandLine;
    }
    if (pack->parsed()) {
        return RunPack(options, out, err);
    }
    if (list->parsed()) {
        return RunList(options, out, err);
    }
    if (verify->parsed()) {
        return RunVerify(options, out, err);
    }
    // No subcommand check is needed here: pack, list and verify have been ruled out, and exactly
    // one was required.
    return RunExtract(options, out, err);
}

}  // namespace

int RunPackTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    // The command-line and file-system libraries report by exceptions; none
    // may leave the tool as a crash.
    try {
        // Run's own failures come back as exit statuses; only thrown exceptions reach the handler
        // below.
        return Run(argc, argv, out, err);
    } catch (const std::exception& failure) {
        return Failure(err, failure.what());
    }
}
