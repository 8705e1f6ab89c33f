// The table of the page's texts: every key once, both languages filling in the same values (the
// Japanese also the media's Japanese names), and the JSON the page reads holding each text under
// its key in its language, the program's limits filled in, word for word as the page said them.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <string>

#include "bridge/page_texts.h"
#include "lab/lab_text.h"
#include "model/decimal.h"
#include "model/media.h"
#include "model/n_rule.h"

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
        // A text without blanks as it stands; one with blanks, the limits' included, below.
        for (const auto& [part, text] : {std::pair{&ja_part, t->ja}, std::pair{&en_part, t->en}}) {
            const bool blank = std::string(text).find('{') != std::string::npos;
            EXPECT_NE(part->find(quoted(t->key) + ":" + (blank ? "\"" : quoted(text))), std::string::npos);
        }
    }
    // The limits filled in from the model's and the reader's own, the page's blanks left for it.
    const struct {
        const std::string* part;
        const char* entry;
    } filled[] = {
        {&ja_part, R"j("title":"光の反射率 (Fresnelの式)")j"},
        {&en_part, R"j("title":"Reflectance of light (Fresnel's equations)")j"},
        {&ja_part, R"j("badN1":"n1 は 1〜5 の数 (小数第4位まで) か、透明な媒質の名前 ({names}) で入力してください。")j"},
        {&en_part, R"j("badN1":"n1: enter a number from 1 to 5 with at most four decimals, or a clear medium's name: {names}.")j"},
        {&ja_part, R"j("badN2":"n2 は 0.01〜10 の数 (κ2 が 0 なら 1〜5、小数第4位まで) か、媒質の名前 ({names}) で入力してください。")j"},
        {&en_part, R"j("badN2":"n2: enter a number from 0.01 to 10 (1 to 5 when κ2 is 0) with at most four decimals, or a medium's name: {names}.")j"},
        {&ja_part, R"j("badK2":"κ2 は 0〜20 の数を小数第4位までで入力してください。")j"},
        {&en_part, R"j("badK2":"κ2: enter a number from 0 to 20 with at most four decimals.")j"},
        {&ja_part, R"j("keyup":"屈折率 n を 0.01 増やす")j"},
        {&en_part, R"j("keydown":"lower n by 0.01")j"},
        {&ja_part, R"j("dataLarge":"ファイルが 1 MiB を超えています。")j"},
        {&en_part, R"j("dataLarge":"The file is larger than 1 MiB.")j"},
        {&en_part, R"j("bad":"Enter a number from {lowest} to {highest} with at most two decimals.")j"},
    };
    for (const auto& f : filled)
        EXPECT_NE(f.part->find(f.entry), std::string::npos) << f.entry;
}

// The texts that say what the model or the reader says elsewhere take it from there: a change of
// the n rule's or the media's decimals, the named media's wavelength or the reader's limit shows
// in the page.
TEST(PageTexts, LimitsFromTheirHomes)
{
    const std::string json = bridge::page_texts_json();
    const std::size_t en = json.find(R"(},"en":{)");
    ASSERT_NE(en, std::string::npos);
    const std::string ja_part = json.substr(0, en + 1), en_part = json.substr(en + 1);
    std::string large = lab::words(lab::too_large_note(), lab::Lang::en);
    large[0] = 'T';
    const std::string nm = std::to_string(model::named_media_nanometres) + " nm";
    const struct {
        const std::string* part;
        std::string entry;
    } cases[] = {
        {&en_part, R"("dataLarge":")" + large + R"(.")"},
        {&ja_part, R"("dataLarge":")" + lab::words(lab::too_large_note(), lab::Lang::ja) + R"(。")"},
        {&en_part, "with at most " + model::decimals_in_words(model::n_decimals) + ".\""},
        {&ja_part, "小数第" + std::to_string(model::n_decimals) + "位までで入力してください。\""},
        {&en_part, "with at most " + model::decimals_in_words(model::media_decimals) + ", or a clear"},
        {&ja_part, "の数 (小数第" + std::to_string(model::media_decimals) + "位まで) か、透明な"},
        {&en_part, "(values at " + nm + ")"},
        {&ja_part, "(" + nm + " の値)"},
    };
    for (const auto& c : cases)
        EXPECT_NE(c.part->find(c.entry), std::string::npos) << c.entry;
}

}  // namespace
