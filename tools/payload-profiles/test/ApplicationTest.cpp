#include "RunApplication.h"

#include "norel/Desktop/Utils/StringFunctions.h"

#include <algorithm>
#include <array>
#include <gmock/gmock.h>
#include <sstream>

namespace norel::Desktop::PayloadProfiles::Test {
namespace {

using DataFormat::Json;
using testing::HasSubstr;

constexpr const char* NO_FILE = "there is no such file";
constexpr const char* KEPT = "kept 5 \"Tessaly Alpha\": the file already has a profile with this name\n";

Json first(const Json& array) { return *array.begin(); }

TEST_F(ApplicationTest, AddsUpdatesAndDeletesProfiles) {
    const std::string document = makeDocument(5);
    write("profile.json", document);
    write("new.json", replaced(document, "\"id\": 5", "\"id\": -1"));
    expect("add --name 'Drone 7' p.json profile.json", 0, "added 5 \"Drone 7\"\n");
    expect("add p.json - --serial-number 'SN 1' < new.json", 0, "added 6 \"Tessaly Alpha\"\n");
    expect("add p.json profile.json --name ''", 2, "",
           failure("profile.json", "The \"name\" string cannot be empty."));
    expect("add p.json profile.json --name 'Drone 7'", 0, "updated 5 \"Drone 7\"\n");
    expect("add p.json profile.json --replace", 0, "replaced 5 \"Drone 7\" by 5 \"Tessaly Alpha\"\n");
    expect("delete p.json 5 7 6 8", 2, "",
           failure("p.json", "there is no profile 7, 8; nothing was deleted"));
    const Json list = Json::fromString(runWell("list --json p.json"));
    ASSERT_EQ(first(list).get("name"), "Tessaly Alpha");
    EXPECT_EQ(first(list).getValue("cameras").as<std::vector<std::string>>(),
              std::vector<std::string>{"nadir"});
    expect("delete p.json 6 5 6", 0, "deleted 5 \"Tessaly Alpha\"\ndeleted 6 \"Tessaly Alpha\"\n");
    EXPECT_EQ(read("p.json"), "[]");
}

TEST_F(ApplicationTest, ReplacesAnotherProfileOnlyWhenAskedTo) {
    write("p.json", replaced(makeDocument(5), "\"serial_number\": null", "\"serial_number\": \"A\""));
    write("profile.json", makeDocument(5));
    write("other.json", replaced(makeDocument(7), "\"id\": 7", "\"id\": 5"));
    const std::string before = read("p.json");
    const auto refusal = [](const std::string& profile) {
        return failure("p.json", "nothing was added: the profile 5 " + profile +
                                     " would replace 5 \"Tessaly Alpha\" (product \"Tessaly Alpha\", serial "
                                     "number \"A\"); --replace replaces it, --new-id adds the profile with a "
                                     "new id");
    };
    const std::array<std::string, 3> cases[] = {
        {"profile.json", "would update 5 \"Tessaly Alpha\"\n", ""},
        {"profile.json --serial-number A --name B", "would update 5 \"B\"\n", ""},
        {"profile.json --name B", "", refusal("\"B\" (product \"Tessaly Alpha\", serial number \"\")")},
        {"profile.json --serial-number B", "",
         refusal("\"Tessaly Alpha\" (product \"Tessaly Alpha\", serial number \"B\")")},
        {"other.json --serial-number A --name 'Tessaly Alpha'", "",
         refusal("\"Tessaly Alpha\" (product \"Tessaly Gamma\", serial number \"A\")")},
        {"other.json --replace", "would replace 5 \"Tessaly Alpha\" by 5 \"Tessaly Gamma\"\n", ""},
        {"other.json --new-id", "would add 6 \"Tessaly Gamma\"\n", ""}};
    for (const auto& [arguments, output, message] : cases)
        expect("add p.json --dry-run " + arguments, message.empty() ? 0 : 2, output, message);
    EXPECT_EQ(read("p.json"), before);
    EXPECT_EQ(listFiles(), "other.json p.json profile.json ");
}

TEST_F(ApplicationTest, KeepsThePreviousTextAsABackup) {
    write("p.json", makeDocument(5));
    write("profile.json", makeDocument(7));
    write("mine.json", "mine");
    createLink("mine.json", "p.json.bak");
    std::filesystem::permissions(folder / "p.json", std::filesystem::perms(0600));
    for (const char* command : {"add p.json profile.json", "delete p.json 5", "merge factory p.json",
                                "upgrade --from 4 --no-backup p.json"}) {
        const std::string before = read("p.json");
        const std::string backup = read("p.json.bak");
        runWell(std::string(command) + " --backup --dry-run");
        EXPECT_EQ(read("p.json"), before) << command;
        EXPECT_EQ(read("p.json.bak"), backup) << command;
        runWell(std::string(command) + " --backup");
        EXPECT_NE(read("p.json"), before) << command;
        EXPECT_EQ(read("p.json.bak"), before) << command;
    }
    EXPECT_EQ(std::filesystem::status(folder / "p.json.bak").permissions(),
              std::filesystem::status(folder / "p.json").permissions());
    EXPECT_EQ(read("mine.json"), "mine");
    const std::string before = read("p.json");
    write(".p.json.bak.norel-new", "of a killed process");
    runWell("delete p.json 7 --backup");
    EXPECT_EQ(read("p.json.bak"), before);
    EXPECT_EQ(listFiles(), "mine.json p.json p.json.bak profile.json ");
}

TEST_F(ApplicationTest, DropsMembersThatAreNotKnownOnlyWhenAskedTo) {
    // The factory profile has a null and remains of earlier releases, which do not count.
    const std::string document = replaced(
        replaced(makeDocument(88), "\"name\": \"Korv", "\"nme\": {\"\\u0061\": 1}, \"name\": \"Korv"),
        "\"imu_latency\": {", "\"imu_latency\": {\n\"maximun\": [0],");
    write("p.json", document);
    write("profile.json", makeDocument(5));
    const auto line =
        1 + std::count(document.begin(),
                       document.begin() + static_cast<std::ptrdiff_t>(document.find("maximun")), '\n');
    const std::string members =
        "[0].nme (line 4), [0].lidar.imu_latency.maximun (line " + std::to_string(line) + ")";
    const std::string refusal = "writing this document would drop members that are not known: " + members +
                                "; --drop-unknown drops them";
    for (const char* command : {"add p.json profile.json", "delete p.json 88", "merge factory p.json",
                                "add profile.json p.json", "delete p.json 88 --dry-run"})
        expect(command, 2, "", failure("p.json", refusal));
    EXPECT_EQ(read("p.json"), document);
    for (const char* command : {"merge p.json new.json --dry-run", "copy p.json 88 new.json --dry-run"})
        EXPECT_EQ(run(command), 0) << command;
    EXPECT_EQ(read("captured/messages"),
              failure("p.json", "members that are not known are left out: " + members));
    expect("add p.json profile.json --drop-unknown", 0, "added 5 \"Tessaly Alpha\"\n");
    expect("delete p.json 88", 0, "deleted 88 \"Korvane Alpha Fine\"\n");
}

TEST_F(ApplicationTest, DoesNotReplaceTheProfileWithTheLargestId) {
    write("last.json", replaced(makeDocument(5), "\"id\": 5", "\"id\": 4294967294"));
    write("new.json", replaced(makeDocument(7), "\"id\": 7", "\"id\": -1"));
    runWell("add p.json last.json");
    expect("add p.json new.json", 0, "added 4294967295 \"Tessaly Gamma\"\n");
    const std::string text = read("p.json");
    expect("add p.json new.json", 2, "",
           failure("p.json",
                   "nothing was added: the profile 4294967295 \"Tessaly Gamma\" has the id that requests "
                   "a new one; give that profile another id, or delete it"));
    EXPECT_EQ(read("p.json"), text);
}

TEST_F(ApplicationTest, ListsAndShowsProfiles) {
    write("p.json", makeDocument(88));
    expect("list p.json", 0,
           "ID  NAME                PRODUCT             SERIAL NUMBER  LIDAR  CAMERAS  LAST MODIFIED\n"
           "88  Korvane Alpha Fine  Korvane Alpha Fine  -              pck    1        "
           "2020-10-06T12:04:27Z\n");
    const std::string text = runWell("show p.json 88");
    for (const char* line :
         {"Profile 88 \"Korvane Alpha Fine\"\n", "  lidar file extension    pck\n",
          "  lidar alignment         z y -x\n",
          "  field of view           -90 to 90 deg, keeps -90 to 90 deg (default)\n",
          "  calibration document    -\n", "  cameras                 nadir\n",
          "  GNSS, onboard           SDLessthan3cm\n", "  stabilized mount        none\n",
          "\n*  lidar.georeferencing.boresight_angles.roll  ", "\n* differs from its default\n",
          "\nlidar.ground_classification.terrain_typology:\n   flat urban\n"})
        EXPECT_THAT(text, HasSubstr(line)) << line;
}

TEST_F(ApplicationTest, SavesReports) {
    write("p.json", makeDocument(5));
    for (const char* command : {"report p.json --output=-r.html", "report p.json --output=-r.html --force"})
        expect(command, 0, "saved a report of 1 profile to -r.html\n");
    expect("report p.json --output=-r.html", 2, "",
           failure("-r.html", "the file already exists; --force replaces it"));
    expect("report p.json -o ./p.json --force", 2, "",
           failure("./p.json", "the report would replace the profiles that it is made from"));
    expect("report factory -o factory", 2, "", failure("factory", "this is a source that cannot be changed"));
    expect("report p.json 5 7 6 -o new.html", 2, "", failure("p.json", "there is no profile 6, 7"));
    expect("report p.json -o new.html --against 88", 2, "", failure("p.json", "there is no profile 88"));
    expect("report p.json -o new.html --against q.json", 2, "", failure("q.json", NO_FILE));
    EXPECT_EQ(listFiles(), "-r.html p.json ");
}

TEST_F(ApplicationTest, ShowsEveryParameterOfTheDocument) {
    const std::string text =
        Json::fromString(runWell("show factory 88 --json")).getValue("parameters").toString(-1);
    EXPECT_EQ(Utils::StringFunctions::split(text, "},{").size(), 112U);
    for (
        const char* parameter :
        {R"({"path":"lidar.imu_latency","query":".[6].lidar.imu_latency","value":0.001,"unit":"sec","minimum":-1.0,"maximum":1.0,)"
         R"("precision":0.001,"default":0.0,"differs_from_default":true})",
         R"({"path":"lidar.strip_adjustment.sampling.random_sampling_factor",)"
         R"("query":".[6].lidar.strip_adjustment.sampling.random_sampling_factor","value":0.1,)"
         R"("differs_from_default":false})",
         R"({"path":"trajectory.cameras.[0].kappa_cardinal",)"
         R"("query":".[6].trajectory.cameras[0].kappa_cardinal","value":-90,"unit":"deg","default":-90,)"
         R"("differs_from_default":false})"})
        EXPECT_THAT(text, HasSubstr(parameter));
}

TEST_F(ApplicationTest, ShowsTheDocumentThatAddTakes) {
    write("profile.json", runWell("show factory 88 --document"));
    runWell("add p.json profile.json");
    const auto settings = [this](const std::string& source) {
        const std::string text = runWell("show " + source + " 88");
        return text.substr(text.find("  lidar file extension"));
    };
    EXPECT_EQ(settings("p.json"), settings("factory"));
}

TEST_F(ApplicationTest, MergesProfilesWhoseNamesTheFileLacks) {
    write("source.json", makeDocument(5));
    write("p.json",
          replaced(replaced(makeDocument(7), "\"Tessaly Gamma\"", "\"Other\""), "\"id\": 7", "\"id\": 5"));
    const std::string before = read("p.json");
    expect("merge source.json p.json --dry-run", 0,
           "would add 6 \"Tessaly Alpha\": its id 5 is taken\n1 profile to add, 0 kept\n");
    expect("merge source.json new.json --dry-run", 0,
           "would add 5 \"Tessaly Alpha\"\n1 profile to add, 0 kept\n");
    EXPECT_EQ(read("p.json"), before);
    EXPECT_EQ(listFiles(), "p.json source.json ");
    expect("merge source.json p.json", 0,
           "added 6 \"Tessaly Alpha\": its id 5 is taken\n1 profile added, 0 kept\n");
    expect("merge source.json new.json", 0, "added 5 \"Tessaly Alpha\"\n1 profile added, 0 kept\n");
    expect("merge source.json new.json", 0, std::string(KEPT) + "0 profiles added, 1 kept\n");
    EXPECT_THAT(runWell("merge factory new.json"),
                testing::AllOf(HasSubstr(KEPT), HasSubstr("\n13 profiles added, 1 kept\n")));
}

TEST_F(ApplicationTest, TakesFileNamesAndTextInAnyScript) {
    const std::string file = "\u00c4-\u6d4b\u91cf.json";
    write("profile.json", makeDocument(5));
    expect("add " + file + " profile.json", 0, "added 5 \"Tessaly Alpha\"\n");
    expect("rename " + file + " 5 \u6d77\u9e25 --backup", 0,
           "changed 5 \"Tessaly Alpha\"\n  name: \"Tessaly Alpha\" -> \"\u6d77\u9e25\"\n");
    EXPECT_THAT(runWell("show " + file + " 5"), HasSubstr("Profile 5 \"\u6d77\u9e25\"\n"));
    expect("upgrade " + file, 0, file + " has no lidar profile: it is the same in every version\n");
    expect("report " + file + " -o \u6d77.html", 0, "saved a report of 1 profile to \u6d77.html\n");
    expect("list \u00fc.json", 2, "", failure("\u00fc.json", NO_FILE));
    EXPECT_EQ(listFiles(), "profile.json " + file + ' ' + file + ".bak \u6d77.html ");
}

TEST_F(ApplicationTest, PrintsFactoryDocumentsByteForByte) {
    EXPECT_EQ(runWell("factory"), Domain::Payloads::DefaultProducts::getSourceDocument());
    EXPECT_EQ(runWell("factory --document-version 2"),
              Domain::Payloads::DefaultProducts::getSourceDocumentVersion2());
}

TEST_F(ApplicationTest, ReportsAnInvalidFileAndLeavesItUnchanged) {
    const std::string document = makeDocument(5);
    write("profile.json", document);
    const std::string typeError = "[json.exception.type_error.302] type must be ";
    const std::array<std::string, 3> cases[] = {
        {"[",
         "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while parsing "
         "value - unexpected end of input; expected '[', '{', or a literal",
         ""},
        {"{}", typeError + "array, but is object", ""},
        {replaced(document, "\"trajectory\"", "\"other\""),
         "[json.exception.out_of_range.403] key 'trajectory' not found at [0]", " (line 2)"},
        {replaced(document, "\"name\": \"Tessaly Alpha\"", "\"name\": 7"),
         typeError + "string, but is number at [0].name", " (line 4)"},
        {replaced(document, "\"value\": -2", "\"value\": 99999"),
         "Profile Parameter: value (99999) must be within min/max (-10800/10800)",
         " at [0].trajectory.cameras.[0].boresight_angles.Ty.value (line 143)"},
        {replaced(document, "\"name\": \"Tessaly Alpha\"", "\"name\": \"\""),
         "The \"name\" string cannot be empty.", " at [0].name (line 4)"},
        {replaced(document, "\"arcmin\"", R"("\u001b\u009b\u202e\u007f\n")"),
         R"(Profile Parameter: unit "\u001b\u009b\u202e\u007f\n" is not supported)",
         " at [0].trajectory.cameras.[0].boresight_angles.Tx.unit (line 136)"}};
    for (const auto& [text, message, place] : cases) {
        write("bad.json", text);
        for (const char* command : {"list bad.json", "list --json bad.json", "show bad.json 5",
                                    "add bad.json profile.json", "add new.json bad.json", "delete bad.json 5",
                                    "merge factory bad.json", "merge bad.json new.json"})
            expect(command, 2, "", failure("bad.json", message + place));
        EXPECT_EQ(read("bad.json"), text);
    }
    EXPECT_EQ(listFiles(), "bad.json profile.json ");
}

TEST_F(ApplicationTest, ValidatesFiles) {
    const std::string document = makeDocument(5);
    write("good.json", document);
    write("odd.json", replaced(document, "\"uploads\": null", "\"up\\u009b\": 1"));
    write("bad.json", replaced(replaced(document, "\"none\"", "\"non\""), "\"id\": 5", "\"id\": \"\""));
    write("old.json", replaced(makeDocument(88), "\"dsm\"", "\"dms\""));
    const std::string odd =
        R"(odd.json:172:9: warning: [0].up\u009b: unknown member; it is ignored, and lost when the )"
        "document is written\n0 errors, 1 warning\n";
    const std::string bad =
        ":3:15: error: [0].id: [json.exception.type_error.302] type must be number, but is string\n";
    const std::string mount =
        ":170:33: error: [0].trajectory.stabilized_mount: Profile Trajectory: stabilized mount "
        "\"non\" is invalid; allowed: \"none\", \"synthetize gimbal data\"\n";
    const std::string old = "the document is of version 4, not 5; run: payload-profiles upgrade ";
    const std::string misspelt =
        ":627:17: warning: [0].lidar.ground_classification.dms: unknown member; it is "
        "ignored, and lost when the document is written\n";
    expect("validate good.json", 0, "");
    expect("validate odd.json good.json", 0, odd);
    expect("validate --strict odd.json", 1, odd);
    expect("validate missing.json bad.json old.json", 2,
           "bad.json" + bad + "bad.json" + mount + "old.json:1:1: error: " + old + "old.json\nold.json" +
               misspelt + "3 errors, 1 warning\n",
           failure("missing.json", NO_FILE));
    expect("validate - < bad.json", 1, "<stdin>" + bad + "<stdin>" + mount + "2 errors, 0 warnings\n");
    expect("validate - < old.json", 1,
           "<stdin>:1:1: error: " + old + "FILE\n<stdin>" + misspelt + "1 error, 1 warning\n");
    EXPECT_EQ(run("validate --json bad.json old.json"), 1);
    EXPECT_EQ(
        Json::fromString(read("captured/output")).toString(-1),
        R"([{"file":"bad.json","findings":[{"severity":"error","kind":"wrong_kind","path":"[0].id","line":3,)"
        R"("column":15,"message":"[json.exception.type_error.302] type must be number, but is string"},)"
        R"({"severity":"error","kind":"rule_broken","path":"[0].trajectory.stabilized_mount","line":170,)"
        R"("column":33,"message":"Profile Trajectory: stabilized mount \"non\" is invalid",)"
        R"("choices":["none","synthetize gimbal data"]}],"is_cut":false},{"file":"old.json","old_version":4,)"
        R"("message":")" +
            old +
            R"(old.json","findings":[{"severity":"warning","kind":"unknown_member",)"
            R"("path":"[0].lidar.ground_classification.dms","line":627,"column":17,"message":"unknown )"
            R"(member; it is ignored, and lost when the document is written"}],"is_cut":false}])");
}

TEST_F(ApplicationTest, CreatesNoFileWhenACommandFails) {
    write("two.json", Domain::Payloads::DefaultProducts::getSourceDocument());
    for (const char* command : {"list missing.json", "show missing.json 1", "validate missing.json",
                                "delete missing.json 1", "upgrade missing.json", "merge missing.json p.json"})
        expect(command, 2, "", failure("missing.json", NO_FILE));
    expect("list ''", 2, "", failure("\"\"", NO_FILE));
    for (const char* command : {"merge factory ''", "delete '' 5", "report factory -o ''"})
        expect(command, 2, "", failure("\"\"", "the name of a file cannot be empty"));
    expect("add p.json two.json", 2, "",
           failure("two.json", "the document must contain one profile but contains 14; \"copy\" adds one of "
                               "them, \"merge\" all"));
    expect("show factory 12", 2, "", failure("factory", "there is no profile 12"));
    expect("merge two.json factory", 2, "", failure("factory", "this is a source that cannot be changed"));
    EXPECT_EQ(listFiles(), "two.json ");
}

TEST_F(ApplicationTest, RejectsAnInvalidCommandLine) {
    const auto wrong = [](const std::string& message, const std::string& command) {
        return "payload-profiles: " + message + "\npayload-profiles: see payload-profiles" + command +
               " --help\n";
    };
    expect("--", 2, "", wrong("there is no command \"--\"", ""));
    const std::string longName(10000, 'a');
    expect(longName, 2, "", wrong("there is no command \"" + longName.substr(21) + "...", ""));
    expect("lst p.json", 2, "", wrong("there is no command \"lst\"; did you mean \"list\"?", ""));
    expect("--vrsion", 2, "", wrong("there is no option \"--vrsion\"; did you mean \"--version\"?", ""));
    expect("add --seral-number=7 p.json", 2, "",
           wrong("there is no option \"--seral-number\"; did you mean \"--serial-number\"?", " add"));
    expect("add --new-id --replace a b", 2, "", wrong("--replace excludes --new-id", " add"));
    expect("help lst", 2, "", failure("help", "there is no command \"lst\"; did you mean \"list\"?"));
    expect("http://user:secret@host/", 2, "", wrong("there is no command \"http://host/\"", ""));
    expect("show factory", 2, "", wrong("ID is required", " show"));
    expect("delete p.json 010x", 2, "", wrong("ID: \"010x\" is not a profile id", " delete"));
    expect("factory --document-version 6", 2, "",
           wrong("--document-version: Value 6 not in range 2 to 5", " factory"));
    expect("--version", 0, "payload-profiles 1.1.0\n");
}

TEST_F(ApplicationTest, ExplainsItselfIn80Columns) {
    const std::string help = runWell("--help");
    const std::string shortHelp = runWell("");
    EXPECT_THAT(help,
                HasSubstr("\nExit codes: 0 success, 1 validate found an invalid file or diff a difference,"));
    EXPECT_EQ(runWell("help"), help);
    EXPECT_THAT(shortHelp, testing::AllOf(HasSubstr("\n  upgrade "), HasSubstr("\nSee payload-profiles help"),
                                          testing::Not(HasSubstr("Exit codes"))));
    const std::string manual = runWell("manual");
    EXPECT_THAT(manual, HasSubstr("\n.TP\n.B \\-\\-wait SECONDS\nHow long"));
    std::string all = help + shortHelp;
    for (const char* name : {"list", "show", "report", "diff", "validate", "set", "reset", "rename", "add",
                             "copy", "delete", "merge", "upgrade", "factory", "fetch", "schema", "help"}) {
        const std::string command = name;
        const std::string text = runWell(command + " --help");
        EXPECT_EQ(runWell("help " + command), text);
        EXPECT_THAT(shortHelp, HasSubstr("\n  " + command + "  "));
        EXPECT_THAT(text, HasSubstr("\nExamples:\n  payload-profiles " + command));
        EXPECT_THAT(manual, HasSubstr("\n.SS " + command + "\n.B payload\\-profiles " + command + " "));
        all += text;
    }
    std::istringstream lines(all);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80U) << line;
}

TEST_F(ApplicationTest, CompletesCommandLines) {
    write("my profiles.json", makeDocument(88));
    const std::array<std::string, 2> cases[] = {
        {"complete del", "delete\tDelete profiles from a file, either all or none\n"},
        {"complete add p.json q.json --se", "--serial-number\tSet the serial number\n"},
        {"complete show --key-file key 'my profiles.json' 8", "88\tKorvane Alpha Fine\n"},
        {"complete delete 'my profiles.json' --wait 3 7 ''", "88\tKorvane Alpha Fine\n"},
        {"complete delete 'my profiles.json' --wait ''", ""},
        {"complete delete missing.json ''", ""},
        {"complete show http://127.0.0.1:1/ ''", ""},
        {"complete show fact", "factory\tThe built-in profiles\n:files\n"},
        {"complete add -- --na", ":files\n"},
        {"complete list --key-file ''", ":files\n"},
        {"complete list --key-file=", ":files\n"},
        {"complete list --key=", ""},
        {"complete report factory --against=fa", "factory\tThe built-in profiles\n:files\n"},
        {"complete set 'my profiles.json' 88 x=1 lidar.imu", "lidar.imu_latency=\t0.001 sec\n"},
        {"complete set 'my profiles.json' 88 lidar.ground_classification.number_of_neighbors=@h",
         "lidar.ground_classification.number_of_neighbors=@hilly natural\t40\n"
         "lidar.ground_classification.number_of_neighbors=@hilly urban\t30\n"},
        {"complete reset factory 5 trajectory.imu_onboard.mounting_angles.x",
         "trajectory.imu_onboard.mounting_angles.x\t0 deg\n"},
        {"complete set factory 6 ''", ""},
        {"complete help up", "upgrade\tConvert a file of an earlier release to a later document version\n"},
        {"complete lst p", ""}};
    for (const auto& [command, candidates] : cases)
        expect(command, 0, candidates);
}

TEST_F(ApplicationTest, EscapesControlCharacters) {
    const std::string hostile = R"(a\u001b[31m\u0007\u009b\u007f\u202e\n)";
    write("p.json", replaced(makeDocument(88), "\"Korvane Alpha Fine\"", '"' + hostile + '"'));
    for (const char* command : {"list p.json", "show p.json 88", "merge p.json new.json",
                                "delete new.json 88", "list p.json --json", "show p.json 88 --json"}) {
        const std::string text = runWell(command);
        EXPECT_THAT(text, HasSubstr(hostile)) << command;
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) {
            return c == '\n' || (c >= ' ' && c < '\x7f');
        })) << command;
    }
    EXPECT_EQ(first(Json::fromString(runWell("list p.json --json"))).get("name"),
              "a\x1b[31m\a\xC2\x9B\x7F\xE2\x80\xAE\n");
}

} // namespace
} // namespace norel::Desktop::PayloadProfiles::Test
