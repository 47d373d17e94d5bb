#include "RunApplication.h"

#include <atomic>
#include <httplib.h>
#include <thread>

namespace norel::Desktop::PayloadProfiles::Test {
namespace {

#ifdef _WIN32
constexpr int CONNECTION_REFUSED = WSAECONNREFUSED;
#else
constexpr int CONNECTION_REFUSED = ECONNREFUSED;
#endif
constexpr const char* RESOURCE = "/api/processing/v1/payload";

/// The processing web service, which requires the key. Its answers below "/bad" are invalid.
class ServiceTest : public ApplicationTest {
protected:
    ServiceTest() {
        server.Get(RESOURCE, [this](const httplib::Request& request, httplib::Response& response) {
            ++requests;
            if (request.get_header_value("Authorization") == "Bearer the-key")
                response.set_content(makeDocument(5), "application/json");
            else
                response.status = 401;
        });
        server.Get(std::string("/empty") + RESOURCE, [](const auto&, auto&) {});
        server.Get(std::string("/bad") + RESOURCE,
                   [](const auto&, auto& response) { response.set_content("[\x1b", "text/plain"); });
        server.Get(std::string("/echo") + RESOURCE, [](const auto&, auto& response) {
            response.set_content("[\"the-key s%65cret", "text/plain");
        });
        server.Get(std::string("/newer") + RESOURCE, [](const auto&, auto& response) {
            response.set_content(replaced(makeDocument(5), "\"uploads\": null", "\"the-key\": 1"),
                                 "application/json");
        });
        server.Get(std::string("/gone") + RESOURCE, [](const auto&, auto& response) {
            response.status = 404;
            response.set_content("no \x1b[31msuch page", "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::yield();
    }

    ~ServiceTest() override {
        server.stop();
        thread.join();
    }

    std::string address(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    std::atomic<int> requests = 0;

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

TEST_F(ServiceTest, ReadsProfilesFromTheService) {
    const std::string withKey = "PAYLOAD_PROFILES_KEY=the-key";
    write("key.txt", "the-key\n");
    expect("merge " + address() + " p.json", 0, "added 5 \"Tessaly Alpha\"\n1 profile added, 0 kept\n", "",
           withKey);
    EXPECT_EQ(requests, 1);
    runWell("list --key-file key.txt " + address("/"), "PAYLOAD_PROFILES_KEY=other");
    runWell("show " + address("/") + " 5 --json", withKey);
    expect("fetch " + address("/") + " saved.json", 0, "saved 1 profile to saved.json\n", "", withKey);
    EXPECT_EQ(read("saved.json"), read("p.json"));
    expect("fetch " + address("/newer/") + " newer.json", 0, "saved 1 profile to newer.json\n",
           failure(address("/newer/"), "members that are not known are left out: [0].*** (line 172)"),
           withKey);
}

TEST_F(ServiceTest, ReplacesAnExistingFileOnlyWithForce) {
    write("p.json", "mine");
    const std::string fetch = "fetch --key-file key.txt " + address("/") + " p.json";
    write("key.txt", "the-key");
    expect(fetch, 2, "", failure("p.json", "the file already exists; --force replaces it"));
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(read("p.json"), "mine");
    expect(fetch + " --force", 0, "saved 1 profile to p.json\n");
    expect("validate p.json", 0, "");
    const std::string empty = "fetch " + address("/empty/") + " ";
    const std::string noProfiles =
        "nothing was saved: the service has no profiles; --force saves an empty list";
    expect(empty + "p.json", 2, "", failure("p.json", "the file already exists; --force replaces it"));
    expect(empty + "new.json", 2, "", failure(address("/empty/"), noProfiles));
    const std::string before = read("p.json");
    expect(empty + "p.json --force --dry-run --backup", 0, "would save 0 profiles to p.json\n");
    EXPECT_EQ(listFiles(), "key.txt p.json ");
    expect(empty + "p.json --force --backup", 0, "saved 0 profiles to p.json\n");
    EXPECT_EQ(read("p.json"), "[]");
    EXPECT_EQ(read("p.json.bak"), before);
}

TEST_F(ServiceTest, ShowsNoPasswordOfAMistypedAddress) {
    const std::string noFile = "there is no such file";
    const std::string notAnAddress = "an address begins with http:// or https://";
    const std::array<std::string, 3> cases[] = {
        {"list 'http://u:se#cret@host/'", "http://host/", "a base address has no query and no fragment"},
        {"list 'http://u:1/secret@host/'", "http://host/",
         "write an @ in the path as %40, a / in the password as %2F"},
        {"list http:/u:secret@host", "host", notAnAddress},
        {"list http:u:secret@host", "host", notAnAddress},
        {"list http//u:secret@host", "host", noFile},
        {"validate http://u:secret@host/", "http://host/", noFile},
        {"fetch htp://u:s@cret@host/ p.json", "host/", notAnAddress},
        {"add http:u:secret@host profile.json", "host", "this is a source that cannot be changed"},
        {"add htp://u:secret@host/ profile.json", "host/",
         "cannot use its lock file \"host/..norel-lock\": No such file or directory"},
        {"add htp://u:secret@host profile.json", "host",
         "cannot use its lock file \"htp://.host.norel-lock\": No such file or directory"},
        {"add p.json http:u:secret@host", "host", "cannot read \"host\": No such file or directory"},
        {"list --key-file=http:u:secret@host http://host/", "host", "cannot read the key file"},
        {"show factory http:u:secret@host", "ID",
         "\"host\" is not a profile id\npayload-profiles: see payload-profiles show --help"},
        {"merge factory HTTPS://u:secret@host", "HTTPS://host", "this is a source that cannot be changed"},
        {"list name@host:1/p.json", "name@host:1/p.json", noFile},
    };
    write("profile.json", makeDocument(5));
    for (const auto& [command, name, message] : cases)
        expect(command, 2, "", failure(name, message));
}

TEST_F(ServiceTest, WritesNothingWhenTheServiceFails) {
    const std::string unsuccessful = "HTTP \"profile\" request was unsuccessful; cause is HTTP status ";
    const std::string refused = "Cannot contact profile service; cause is \"cannot get "
                                "http://127.0.0.1:1/api/processing/v1/payload: cannot connect: " +
                                std::system_category().message(CONNECTION_REFUSED) + "\".";
    const std::array<std::string, 3> cases[] = {
        {address("/"), address("/"),
         unsuccessful +
             "401. The service requires a key; give it with --key-file or the environment variable "
             "PAYLOAD_PROFILES_KEY."},
        {address("/gone"), address("/gone"),
         unsuccessful + "404, body \"no \\u001b[31msuch page\". The address that was asked is " +
             address("/gone") + RESOURCE + '.'},
        {address("/bad/"), address("/bad/"),
         "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while parsing value "
         "- "
         "invalid literal; last read: '[<U+001B>'"},
        {"http://user:secret@127.0.0.1:1/", "http://127.0.0.1:1/", refused},
        {"https://", "https://", "the address has no host"},
        {"http:///p", "http:///p", "the address has no host"},
        {address("/?a=b"), address("/?a=b"), "a base address has no query and no fragment"},
    };
    for (const auto& [location, name, message] : cases)
        for (const std::string& command : {"list '" + location + "'", "merge '" + location + "' p.json",
                                           "fetch '" + location + "' p.json"})
            expect(command, 2, "", failure(name, message));
    expect("fetch p.json q.json", 2, "", failure("p.json", "an address begins with http:// or https://"));
    const std::string echo = address("/echo");
    const std::string named = replaced(echo, "//", "//user:secret@");
    expect("list " + named, 2, "",
           failure(echo,
                   "[json.exception.parse_error.101] parse error at line 1, column 19: syntax error while "
                   "parsing value - invalid string: missing closing quote; last read: '\"*** ***'"),
           "PAYLOAD_PROFILES_KEY=the-key");
    expect("list " + address("/"), 2, "",
           failure(address("/"), unsuccessful + "401. The service refused the key from --key-file or the "
                                                "environment variable PAYLOAD_PROFILES_KEY."),
           "PAYLOAD_PROFILES_KEY=other");
    write("key.txt", "");
    expect("list --key-file key.txt " + address("/"), 2, "",
           failure("key.txt", "the key file must contain exactly one word"));
    EXPECT_EQ(listFiles(), "key.txt ");
}

} // namespace
} // namespace norel::Desktop::PayloadProfiles::Test
