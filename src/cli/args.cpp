/*
 * Turns the words after the program name into a TArgs, or into a one-line fault. ParseArgs settles
 * "today", help and version first, then ReadWords sorts the remaining words into options, stored
 * through the kOptions table, and positional words, kept in TWords. Checks that span several
 * options come next, and SynthLine, DatasetLine or RunLine then sets the command and judges its
 * own words. ReadWords has to run before them, because they test the filled TArgs and the TWords
 * rather than the raw words. The first fault found ends the parse.
 */
#include "cli/args.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <string_view>

namespace {

// The match is exact and case-sensitive, so "Konk" is refused; mode keeps its old value when
// nothing matches.
bool ParseMode(const std::string& s, TMode& mode) {
    if (s == "prikaz-or")
        mode = TMode::PrikazOr;
    else if (s == "prikaz-kop")
        mode = TMode::PrikazKop;
    else if (s == "konk")
        mode = TMode::Konk;
    else
        return false;
    return true;
}

// Plain decimal digits: no sign, not even on zero.
template <typename T> bool WholeNumber(const std::string& s, T& v) {
    // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" fail, while "007" reads
    // as 7. A number too large for T gives an error code and leaves v alone.
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end pointer test refuses trailing text: "12x" parses as 12 but stops at the x. By then v
    // already holds 12, so a caller must not use v after false. The minus test matters for signed
    // types, where "-0" would otherwise pass as 0.
    return !s.empty() && s[0] != '-' && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// One option of the command line: a flag, or one taking a value ("--name VALUE" or
// "--name=VALUE", never empty). Store takes the value; false with the fault when it is bad.
struct TOption {
    std::string_view Name;
    bool TakesValue;
    // A plain function pointer is enough because the lambdas in the table capture nothing; that
    // also lets the table be constexpr. A flag's Store is called with an empty value.
    bool (*Store)(const std::string& value, TArgs& out, std::string& fault);
};

// A new row makes an option readable after every command except "today". Which commands accept it
// is decided separately, in ParseArgs and the per-command functions, so a row without such a check
// is silently accepted elsewhere.
constexpr TOption kOptions[] = {
    {"--raw", false,
     [](const std::string&, TArgs& out, std::string&) {
         out.Raw = true;
         return true;
     }},
    {"--applicants", true,
     [](const std::string& value, TArgs& out, std::string&) {
         out.ApplicantsFile = value;
         return true;
     }},
    {"--applications", true,
     [](const std::string& value, TArgs& out, std::string&) {
         out.ApplicationsFile = value;
         return true;
     }},
    {"--scale", true,
     [](const std::string& value, TArgs& out, std::string& fault) {
         // Scale is written before the range is tested: "1001" leaves 1001 in out.Scale and then
         // fails with the fault.
         if (WholeNumber(value, out.Scale) && out.Scale >= 1 && out.Scale <= kMaxScale)
             return true;
         fault = "--scale " + value + ": N must be a whole number from 1 to " +
                 std::to_string(kMaxScale);
         return false;
     }},
    {"--out", true,
     [](const std::string& value, TArgs& out, std::string&) {
         out.OutDir = value;
         return true;
     }},
    {"--regnom", true,
     [](const std::string& value, TArgs& out, std::string&) {
         out.RegNom = value;
         return true;
     }},
    {"--abit", true,
     [](const std::string& value, TArgs& out, std::string& fault) {
         if (WholeNumber(value, out.Abit) && out.Abit >= 0)
             return true;
         fault = "--abit " + value + ": N must be a whole number from 0";
         return false;
     }},
    {"--seed", true,
     [](const std::string& value, TArgs& out, std::string& fault) {
         // Seed 0 is a valid choice and also the field's default, so this flag is what tells
         // "--seed 0" from no seed at all.
         out.SeedGiven = true;
         // Seed is 32 bits wide, so from_chars itself enforces the upper limit: 4294967295 passes
         // and 4294967296 is out of range.
         if (WholeNumber(value, out.Seed))
             return true;
         fault = "--seed " + value + ": S must be a whole number from 0 to 4294967295";
         return false;
     }},
};
// Serves both as the length of TWords::Given and as the "not found" index, so a result of
// OptionIndex must be compared with it before it indexes either array.
constexpr size_t kOptionCount = std::size(kOptions);

// Index into kOptions of the option with the name (flags only, or value options only);
// kOptionCount when none.
size_t OptionIndex(std::string_view name, bool takesValue) {
    for (size_t o = 0; o < kOptionCount; ++o)
        if (kOptions[o].Name == name && kOptions[o].TakesValue == takesValue)
            return o;
    return kOptionCount;
}

// --help anywhere gives the Help command, else --version anywhere the Version command.
bool HelpOrVersion(const std::vector<std::string>& args, TArgs& out) {
    // Every word is looked at, even one that stands as an option's value: "synth --out --help"
    // asks for help. Nothing else on the line is checked in that case, so a wrong command beside
    // --help raises no fault.
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            out.Command = TCommand::Help;
            return true;
        }
    for (const std::string& a : args)
        if (a == "--version") {
            out.Command = TCommand::Version;
            return true;
        }
    return false;
}

// What the words after the command gave: those that are no option, and the options given.
struct TWords {
    // Kept in the order typed, without the command word itself.
    std::vector<std::string> Positional;
    // Runs parallel to kOptions: Given[o] belongs to kOptions[o].
    std::array<bool, kOptionCount> Given{};

    bool Has(std::string_view name) const {
        for (size_t o = 0; o < kOptionCount; ++o)
            if (kOptions[o].Name == name)
                return Given[o];
        // A name that is not in the table also gives false, so a misspelt name in a caller goes
        // unnoticed.
        return false;
    }
};

// Reads the options into out, each at most once, and keeps the other words.
bool ReadWords(const std::vector<std::string>& args, TArgs& out, TWords& words,
               std::string& fault) {
    // Starts at 1 because args[0] is the command.
    for (size_t k = 1; k < args.size(); ++k) {
        std::string name = args[k];
        // Only a double dash marks an option; "-x" is kept as a positional word and left to the
        // command's own check.
        if (name.rfind("--", 0) != 0) {
            words.Positional.push_back(name);
            continue;
        }
        std::string value;
        // Flags are looked up by the whole word, before any split at "=". So "--raw=1" matches no
        // flag, is then sought as the value option "--raw", and ends as an unknown option.
        size_t o = OptionIndex(name, false);
        if (o == kOptionCount) {
            bool hasValue = false;
            // The split is at the first "=", so "--out=a=b" gives the value "a=b".
            if (const size_t eq = name.find('='); eq != std::string::npos) {
                value = name.substr(eq + 1);
                name.resize(eq);
                hasValue = true;
            }
            o = OptionIndex(name, true);
            if (o == kOptionCount) {
                fault = "unknown option " + args[k];
                return false;
            }
            // The next word is taken whatever it looks like: in "--out --seed 5" the directory
            // becomes "--seed" and 5 is left as a positional word. The increment of k keeps the
            // value from being read again as a word of its own.
            if (!hasValue && k + 1 < args.size()) {
                value = args[++k];
                hasValue = true;
            }
            // "--out=" counts as having a value, an empty one, and fails here without borrowing
            // the next word. Since no empty value gets through, later checks can read an empty
            // string field as "not given".
            if (!hasValue || value.empty()) {
                fault = "option " + name + " needs a value";
                return false;
            }
        }
        // Tested before Store, so a second value never overwrites the first. Both spellings share
        // one index: "--scale 2 --scale=3" is a repeat.
        if (words.Given[o]) {
            fault = "option " + name + " given twice";
            return false;
        }
        words.Given[o] = true;
        if (!kOptions[o].Store(value, out, fault))
            return false;
    }
    return true;
}

// Expects options already read into out; files tells whether dataset files were named. The seed
// stays optional.
bool SynthLine(const TWords& words, bool files, TArgs& out, std::string& fault) {
    out.Command = TCommand::Synth;
    if (!words.Positional.empty()) {
        fault = "unexpected argument " + words.Positional[0];
        return false;
    }
    if (!words.Has("--scale") || !words.Has("--out")) {
        fault = "synth needs --scale N and --out DIR";
        return false;
    }
    // Abit starts at -1 and the option accepts nothing below 0, so 0 or more means it was given.
    if (files || out.Raw || !out.RegNom.empty() || out.Abit >= 0) {
        fault = "synth takes only --scale, --out and --seed";
        return false;
    }
    return true;
}

// Exactly one positional word is needed, and it picks the table; --raw is then possible only
// without files.
bool DatasetLine(const TWords& words, bool files, TArgs& out, std::string& fault) {
    out.Command = TCommand::Dataset;
    const std::vector<std::string>& positional = words.Positional;
    if (positional.size() != 1 ||
        (positional[0] != "applicants" && positional[0] != "applications")) {
        fault = "dataset needs one of: applicants, applications";
        return false;
    }
    out.Applicants = positional[0] == "applicants";
    if (out.Raw && files) {
        fault = "--raw shows the embedded dataset's lines; it takes no files";
        return false;
    }
    return true;
}

// A competition run: lists, reserve, stats, passing, explain, each with one mode.
bool RunLine(const std::string& cmd, const TWords& words, TArgs& out, std::string& fault) {
    if (cmd == "lists")
        out.Command = TCommand::Lists;
    else if (cmd == "reserve")
        out.Command = TCommand::Reserve;
    else if (cmd == "stats")
        out.Command = TCommand::Stats;
    else if (cmd == "passing")
        out.Command = TCommand::Passing;
    else if (cmd == "explain") {
        out.Command = TCommand::Explain;
        // Equal sides mean both options or neither. With neither, true == true is a fault; with
        // both, false == false is one too; "--abit 0" alone gives true == false and passes.
        if (out.RegNom.empty() == (out.Abit < 0)) {
            fault = "explain needs one of --regnom R and --abit N";
            return false;
        }
    } else {
        fault = "unknown command " + cmd;
        return false;
    }
    if (out.Raw) {
        fault = "--raw belongs to dataset";
        return false;
    }
    // The size is tested first, so Positional[0] exists when ParseMode reads it.
    if (words.Positional.size() != 1 || !ParseMode(words.Positional[0], out.Mode)) {
        fault = cmd + " needs one MODE: prikaz-or, prikaz-kop or konk";
        return false;
    }
    return true;
}

} // namespace

// The raw literal ends at the first closing parenthesis directly followed by a double quote, so
// the text must not contain that pair. Its scale limit of 1000 is typed by hand and has to follow
// kMaxScale.
const char* UsageText() {
    return R"(Usage: abitron-cli COMMAND [ARGUMENTS] [--applicants FILE --applications FILE]

Runs the admission competition without the window and writes UTF-8 CSV to standard output.

Competition runs (MODE: prikaz-or | prikaz-kop | konk):
  lists MODE      every entry of every specialty list after the run:
                  list,code,position,regnom,fio,orig,prior,sumbal,profbal,attbal,lgota,within_plan
  reserve MODE    the reserve list (applicants without a place):
                  row,regnom,fio,orig,codes,priors,sumbals,profbals,attbal,lgota
  stats MODE      the statistics table: row,parameter,value
  passing MODE    for each specialty: list,code,plan,count,vacant,passing_sumbal,passing_profbal
  explain MODE (--regnom R | --abit N)
                  why each application of the applicant(s) with registration number R (or
                  of applicant index N) passes or fails after the run, in dataset order:
                  abit,regnom,list,code,prior,takes_part,position,plan,count,verdict,edge_regnom,edge_sumbal,edge_profbal,margin,decided_by,needed_sumbal

  prikaz-or   placement by priorities, only applicants with originals ("Приказ о зачислении")
  prikaz-kop  placement by priorities, originals and copies ("Конкурсная ситуация по
              оригиналам и копиям")
  konk        every application under its specialty, no placement ("Все заявления по
              специальностям")

Dataset:
  dataset applicants [--raw]     index,regnom,fio,orig,attbal,lgota
  dataset applications [--raw]   index,abit,prior,spec,sumbal,profbal
                  --raw: the embedded packed lines as line,hex (line from 0, upper-case hex)
  synth --scale N --out DIR [--seed S]
                  writes DIR/applicants.csv and DIR/applications.csv: a synthetic dataset N
                  times the size of the embedded one (N from 1 to 1000); S, a whole number
                  from 0 to 4294967295, picks another dataset of the same kind (without it,
                  scale 1 gives the embedded dataset itself)

Today's rules (consent, quota groups, admission without exams; all of it in
abitron-cli today --help):
  today COMMAND   demo, convert, lists, passing, enrol, explain, above or diff, over a folder
                  of today's three files or the built-in day converted

Options:
  --applicants FILE --applications FILE
                  use these files (the formats of the dataset export) instead of the
                  embedded dataset; both are checked completely before anything runs
  --help          print this text
  --version       print the program's name and version

explain columns: takes_part 1 when the run considers the application (prikaz-or: originals
only); position its place in the list (empty when not in it); verdict pass or fail as the
window paints the user's rows (pass when the list holds fewer entries than its plan, else fail
exactly when it ranks below the last entry within the plan); edge_* that last entry (empty
unless the list is full); margin sumbal minus edge_sumbal; decided_by the first step of the
ranking order where the two differ: benefit (classes 2 and 3), sumbal, preference (benefit 1
on equal totals), profbal, attbal, prior, or equal; needed_sumbal for a fail the least total up
to the specialty's maximum (100 per exam) at which a new run passes it, empty when none does.
An unknown R or N exits with status 2.

Values: list and spec are 0-based list indices in catalogue order, abit an applicant's index;
orig is 0 (copy) or 1 (original); attbal is the stored integer, the certificate average times
100 (425 for 4.25), in every command; lgota is the benefit kind 0 to 3; within_plan is 1 for
positions up to the plan. Joined columns of the reserve list list all of the applicant's
applications in order, separated by "/".

Exit status: 0 done; 1 the output could not be written; 2 a bad command line or bad input file
(the message names the file and the line); 3 not enough memory ("abitron-cli: not enough
memory" on standard error, nothing on standard output, no file left by synth).
)";
}

// Resets out first, so nothing of an earlier parse survives. After false, out may be partly filled
// and only fault is meaningful.
bool ParseArgs(const std::vector<std::string>& args, TArgs& out, std::string& fault) {
    out = TArgs{};
    // Must come before HelpOrVersion, which would otherwise answer "today --help" with the general
    // usage text. Only --version without a help word is settled here.
    if (!args.empty() && args[0] == "today") { // today's rules read their own arguments
        const auto has = [&args](std::string_view a) {
            return std::find(args.begin(), args.end(), a) != args.end();
        };
        out.Command =
            has("--version") && !has("--help") && !has("-h") ? TCommand::Version : TCommand::Today;
        return true;
    }
    if (HelpOrVersion(args, out))
        return true;
    if (args.empty()) {
        fault = "no command given";
        return false;
    }
    TWords words;
    if (!ReadWords(args, out, words, fault))
        return false;

    const std::string& cmd = args[0];
    const bool files = !out.ApplicantsFile.empty() || !out.ApplicationsFile.empty();
    // Past this check files means both names are present, which the per-command functions rely on.
    if (files && (out.ApplicantsFile.empty() || out.ApplicationsFile.empty())) {
        fault = "--applicants and --applications go together";
        return false;
    }
    // Synth leaves before the next check, which refuses its own options for every other command.
    if (cmd == "synth")
        return SynthLine(words, files, out, fault);
    if (words.Has("--scale") || words.Has("--out") || words.Has("--seed")) {
        fault = "--scale, --out and --seed belong to synth";
        return false;
    }
    // Runs before the command word is validated, so an unknown command with --abit gets this fault
    // rather than "unknown command".
    if ((!out.RegNom.empty() || out.Abit >= 0) && cmd != "explain") {
        fault = "--regnom and --abit belong to explain";
        return false;
    }
    if (cmd == "dataset")
        return DatasetLine(words, files, out, fault);
    return RunLine(cmd, words, out, fault);
}
