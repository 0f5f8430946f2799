// The README is the manual's front door: every page of docs/ must be reached
// from it, and no relative link of the README or of a page may lead nowhere
// (a moved file, a renamed heading).

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = CORVANE_SOURCE_DIR;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> ManualPages() {
    std::vector<fs::path> pages{kSource / "README.md"};
    for (const auto& entry : fs::directory_iterator(kSource / "docs")) {
        if (entry.path().extension() == ".md") pages.push_back(entry.path());
    }
    return pages;
}

// The anchor a heading gets: lower case, blanks as hyphens, punctuation
// other than hyphens and underscores dropped (bytes beyond ASCII are kept).
std::string Anchor(const std::string& heading) {
    std::string anchor;
    for (unsigned char c : heading) {
        if (c >= 0x80 || std::isalnum(c) || c == '-' || c == '_') {
            anchor += static_cast<char>(std::tolower(c));
        } else if (c == ' ') {
            anchor += '-';
        }
    }
    return anchor;
}

std::set<std::string> Anchors(const std::string& markdown) {
    std::set<std::string> anchors;
    std::istringstream lines(markdown);
    std::string line;
    bool inFence = false;
    while (std::getline(lines, line)) {
        if (line.rfind("```", 0) == 0) inFence = !inFence;
        if (inFence || line.empty() || line[0] != '#') continue;
        const size_t text = line.find_first_not_of('#');
        if (text != std::string::npos) anchors.insert(Anchor(line.substr(line.find_first_not_of(' ', text))));
    }
    return anchors;
}

struct Link {
    std::string target;  // as written
    fs::path file;       // the page it is written in
};

// Relative links and images, outside code fences; web and mail links are
// not ours to check.
std::vector<Link> RelativeLinks(const fs::path& page) {
    static const std::regex kLink(R"(\]\(([^)\s]+)\))");
    std::vector<Link> links;
    std::istringstream lines(ReadText(page));
    std::string line;
    bool inFence = false;
    while (std::getline(lines, line)) {
        if (line.rfind("```", 0) == 0) inFence = !inFence;
        if (inFence) continue;
        for (std::sregex_iterator it(line.begin(), line.end(), kLink), end; it != end; ++it) {
            const std::string target = (*it)[1];
            if (target.find("://") == std::string::npos && target.rfind("mailto:", 0) != 0) {
                links.push_back({target, page});
            }
        }
    }
    return links;
}

// Why the link leads nowhere, or empty when it resolves.
std::string Broken(const Link& link) {
    const size_t hash = link.target.find('#');
    const std::string file = link.target.substr(0, hash);
    const fs::path target = file.empty() ? link.file : link.file.parent_path() / file;
    if (!fs::exists(target)) return "no file " + target.lexically_relative(kSource).string();
    if (hash == std::string::npos) return "";
    if (!Anchors(ReadText(target)).count(link.target.substr(hash + 1))) return "no such heading";
    return "";
}

TEST(DocLinksTest, EveryRelativeLinkOfTheManualResolves) {
    size_t checked = 0;
    for (const fs::path& page : ManualPages()) {
        for (const Link& link : RelativeLinks(page)) {
            ++checked;
            const std::string why = Broken(link);
            EXPECT_EQ(why, "") << page.lexically_relative(kSource) << ": (" << link.target << ")";
        }
    }
    // The README alone links every page of the manual and a gallery of
    // screens; finding none means the link pattern stopped matching.
    EXPECT_GT(checked, 20u);
}

TEST(DocLinksTest, TheReadmeLeadsToEveryPageOfTheManual) {
    std::set<std::string> linked;
    for (const Link& link : RelativeLinks(kSource / "README.md")) linked.insert(link.target.substr(0, link.target.find('#')));
    for (const auto& entry : fs::directory_iterator(kSource / "docs")) {
        if (entry.path().extension() != ".md") continue;
        const std::string page = "docs/" + entry.path().filename().string();
        EXPECT_TRUE(linked.count(page)) << "README.md does not link " << page;
    }
}

TEST(DocLinksTest, AnchorsFollowTheHeadingsText) {
    const struct {
        const char* heading;
        const char* anchor;
    } kCases[] = {
        {"Tests under Wine", "tests-under-wine"},
        {"The win32 backends", "the-win32-backends"},
        {"The simulator: `corvane-sim`, its scripts and transcripts", "the-simulator-corvane-sim-its-scripts-and-transcripts"},
        {"How a key reaches Skype, and a notification the screen", "how-a-key-reaches-skype-and-a-notification-the-screen"},
    };
    for (const auto& c : kCases) EXPECT_EQ(Anchor(c.heading), c.anchor) << c.heading;
}

}  // namespace
