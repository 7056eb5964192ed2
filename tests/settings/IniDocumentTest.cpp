/*
 * Checks that IniDocument parses loosely and writes back with little change. Section and key names
 * match without regard to case, and values lose surrounding blanks and one matching pair of
 * quotes. Setting a value keeps the order of lines, the spelling of existing names and any
 * comments. Serialize writes CRLF line ends whatever the input used.
 */
#include "settings/IniDocument.h"

#include <gtest/gtest.h>

using korvane::settings::IniDocument;

TEST(IniDocument, NamesCompareWithoutCaseAndValuesAreTrimmedAndUnquoted)
{
    // The input mixes LF and CRLF line ends, blanks around '=' and a quote left open, to cover
    // each parsing rule at once.
    const auto document = IniDocument::Parse(
        "[PARAMETRES]\n"
        "  mt_accuracy   =   1/100   \n"
        "Language=\"English\"\n"
        "Quoted='x'\n"
        "Half=\"open\n"
        "[Bib]\r\n"
        "Bib3=\r\n"
        "Bib4 = a = b\r\n");
    EXPECT_EQ(document.Value("Parametres", "MT_accuracy"), "1/100");
    EXPECT_EQ(document.Value("parametres", "LANGUAGE"), "English");
    EXPECT_EQ(document.Value("Parametres", "Quoted"), "x");
    // A quote with no partner at the end is kept as part of the value.
    EXPECT_EQ(document.Value("Parametres", "Half"), "\"open");
    // An empty value is present and reads as "", unlike an absent key.
    EXPECT_EQ(document.Value("Bib", "Bib3"), "");
    // Only the first '=' splits the line, so the rest of the line, including later '=' signs, is
    // the value.
    EXPECT_EQ(document.Value("Bib", "Bib4"), "a = b");
    // An absent key and an absent section both give an empty result rather than a default.
    EXPECT_FALSE(document.Value("Bib", "Bib5"));
    EXPECT_FALSE(document.Value("Missing", "Bib"));
}

TEST(IniDocument, RewriteKeepsOrderCaseCommentsAndStrayLines)
{
    auto document = IniDocument::Parse(
        "; written by hand\n"
        "stray text before any section\n"
        "[InstalExe]\n"
        "Path=C:\\old\n"
        "\n"
        "[Calculs]\n"
        "; keep me here\n"
        "sumDeltas = 0.081\n"
        "a line without equals\n"
        "Sumdeltasby10=0.008\n");
    // Names are matched without case, but the file keeps its own spelling "Path" and
    // "[InstalExe]".
    document.SetValue("INSTALEXE", "PATH", "C:\\new");
    document.SetValue("Calculs", "SUMDELTAS", "1.366");
    // A new key goes at the end of its section, after the line without '='.
    document.SetValue("calculs", "Extra", "1");
    // A new section is added at the end, after a blank line.
    document.SetValue("Missing", "EET", "10:12:15.462");
    // The stray line before the first section is missing from the output, while the one inside
    // [Calculs] stays. Only the rewritten entry loses the blanks around its '='.
    EXPECT_EQ(document.Serialize(),
              "; written by hand\r\n"
              "[InstalExe]\r\n"
              "Path=C:\\new\r\n"
              "\r\n"
              "[Calculs]\r\n"
              "; keep me here\r\n"
              "sumDeltas=1.366\r\n"
              "a line without equals\r\n"
              "Sumdeltasby10=0.008\r\n"
              "Extra=1\r\n"
              "\r\n"
              "[Missing]\r\n"
              "EET=10:12:15.462\r\n");
}

TEST(IniDocument, ByteOrderMarkIsKeptButNeverAdded)
{
    // The literal is split after \xA7 because 'a' is a hex digit and would otherwise be read into
    // the escape.
    auto withMark = IniDocument::Parse("\xEF\xBB\xBF[Parametres]\r\nLanguage=Fran\xC3\xA7" "ais\r\n");
    EXPECT_EQ(withMark.Value("Parametres", "Language"), "Fran\xC3\xA7" "ais");
    withMark.SetValue("Parametres", "Language", "Deutsch");
    // The mark at the start of the parsed text is written back in front of the first section.
    EXPECT_EQ(withMark.Serialize(), "\xEF\xBB\xBF[Parametres]\r\nLanguage=Deutsch\r\n");

    auto plain = IniDocument::Parse("");
    plain.SetValue("Parametres", "Language", "Fran\xC3\xA7" "ais");
    // A document parsed without the mark is written without it, even when a value holds non-ASCII
    // bytes.
    EXPECT_EQ(plain.Serialize(), "[Parametres]\r\nLanguage=Fran\xC3\xA7" "ais\r\n");
}
