// The table of the page's texts: every key once, both languages filling in the same values (the
// Japanese also the media's Japanese names), and the JSON the page reads holding each text under
// its key in its language, the program's limits filled in, word for word as the page said them.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <string>

#include "bridge/page_texts.h"

namespace {

// The names of a text's "{name}" blanks.
std::multiset<std::string> blanks(const std::string& text)
{
    std::multiset<std::string> names;
    for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        const std::size_t end = text.find('}', at);
        if (end != std::string::npos)
            names.insert(text.substr(at + 1, end - at - 1));
    }
    return names;
}

std::string quoted(const char* text)
{
    return std::string("\"") + text + "\"";
}

TEST(PageTexts, EachKeyOnceWithTheSameBlanksInBothLanguages)
{
    std::set<std::string> keys;
    for (const bridge::PageText* t = bridge::page_texts_begin(); t != bridge::page_texts_end(); ++t) {
        SCOPED_TRACE(t->key);
        EXPECT_TRUE(keys.insert(t->key).second) << "a second entry";
        EXPECT_STRNE(t->ja, "");
        EXPECT_STRNE(t->en, "");
        // The media's Japanese names, {ja}, are the Japanese texts' alone.
        std::multiset<std::string> ja = blanks(t->ja);
        ja.erase("ja");
        EXPECT_EQ(ja, blanks(t->en));
    }
    // What the page's markup and script look up, a few of each kind.
    for (const char* key : {"title", "ended", "bad", "dir1", "dir2", "stop", "mediumName", "badN2"})
        EXPECT_EQ(keys.count(key), 1U) << key;
}

TEST(PageTexts, JsonHoldsEachTextUnderItsKeyInItsLanguage)
{
    const std::string json = bridge::page_texts_json();
    const std::size_t en = json.find(R"(},"en":{)");
    ASSERT_EQ(json.rfind(R"({"ja":{)", 0), 0U);
    ASSERT_NE(en, std::string::npos);
    ASSERT_EQ(json.substr(json.size() - 2), "}}");
    const std::string ja_part = json.substr(0, en + 1), en_part = json.substr(en + 1);
    for (const bridge::PageText* t = bridge::page_texts_begin(); t != bridge::page_texts_end(); ++t) {
        SCOPED_TRACE(t->key);
        EXPECT_NE(ja_part.find(quoted(t->key) + ":" + quoted(t->ja)), std::string::npos);
        EXPECT_NE(en_part.find(quoted(t->key) + ":" + quoted(t->en)), std::string::npos);
    }
    EXPECT_NE(ja_part.find(R"j("title":"光の反射率 (Fresnelの式)")j"), std::string::npos);
    EXPECT_NE(en_part.find(R"j("title":"Reflectance of light (Fresnel's equations)")j"), std::string::npos);
}

}  // namespace
