/*
 * Turns the words after "today" into a filled TTodayArgs, or into one line that tells the first
 * fault. Two tables drive it: kOptions ties an option to the field that stores its value, and
 * Shapes says which options a command needs and which it may take. ParseTodayArgs picks the
 * command, walks the other arguments once against both tables, then checks what can be judged only
 * after the last one. No file is opened here and no code looked up, so a wrong path or code still
 * parses. The usage text is separate prose and has to be kept in step with the tables by hand.
 */
#include "cli/today_args.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace {

// The options of the today commands, each taking a value ("--name VALUE" or "--name=VALUE",
// never empty).
struct TTodayOption {
    std::string_view Name;
    // Pointer to the member of TTodayArgs that takes the value, so that one assignment in the
    // parser serves all the text options. Null means the parser handles the value itself.
    std::string TTodayArgs::*Field;
};

// A row's position is also its index in the parser's record of options already given, so the order
// is free but a name may stand here only once. A new text option needs a row here and a place in
// Shapes; the parsing loop stays as it is.
constexpr TTodayOption kOptions[] = {
    {"--data", &TTodayArgs::DataDir},
    {"--view", nullptr}, // checked on its own: a word, not a text
    {"--as-consent", &TTodayArgs::AsConsent},
    {"--code", &TTodayArgs::Code},
    {"--group", &TTodayArgs::Group},
    {"--old", &TTodayArgs::OldDir},
    {"--new", &TTodayArgs::NewDir},
    {"--out", &TTodayArgs::OutDir},
    {"--applicants", &TTodayArgs::ApplicantsFile},
    {"--applications", &TTodayArgs::ApplicationsFile},
    {"--groups", &TTodayArgs::GroupsFile},
};
// Doubles as the "not found" answer of OptionIndex, since the real indexes end one below it.
constexpr size_t kOptionCount = std::size(kOptions);

// Compares whole names, so a shortened option such as "--app" is not found and gives kOptionCount.
size_t OptionIndex(std::string_view name) {
    for (size_t o = 0; o < kOptionCount; ++o)
        if (kOptions[o].Name == name)
            return o;
    return kOptionCount;
}

// What each command takes: its required options, then those it may take besides.
struct TTodayShape {
    std::string_view Name;
    TTodayCommand Command;
    // Both hold names spelled as in kOptions, dashes included. Required is also the order in which
    // the fault message lists them.
    std::vector<std::string_view> Required, Optional;
};

// Built on the first call and kept for the rest of the run, so a pointer to one of its entries
// stays valid. Each name in Required must have a row in kOptions: the parser uses its OptionIndex
// as an array index without a check.
const std::vector<TTodayShape>& Shapes() {
    static const std::vector<TTodayShape> shapes = {
        {"demo", TTodayCommand::Demo, {"--out"}, {}},
        {"convert", TTodayCommand::Convert, {"--applicants", "--applications", "--out"}, {}},
        {"lists", TTodayCommand::Lists, {}, {"--data", "--view", "--as-consent"}},
        {"passing", TTodayCommand::Passing, {}, {"--data", "--view", "--as-consent"}},
        {"enrol", TTodayCommand::Enrol, {}, {"--data", "--view", "--as-consent"}},
        {"explain", TTodayCommand::Explain, {"--code"}, {"--data", "--view", "--as-consent"}},
        {"above",
         TTodayCommand::Above,
         {"--code", "--group"},
         {"--data", "--view", "--as-consent"}},
        {"diff", TTodayCommand::Diff, {"--old", "--new"}, {"--code", "--view", "--as-consent"}},
        // Published tables of a university into a today folder.
        {"import", TTodayCommand::Import, {"--groups", "--out"}, {}},
    };
    return shapes;
}

// Puts ", " between names and `last` before the final one: three names give "--applicants,
// --applications and --out", two give "--code and --group". A single name comes back bare, because
// k == 0 is tested before the last position.
std::string Joined(const std::vector<std::string_view>& names, std::string_view last) {
    std::string text;
    for (size_t k = 0; k < names.size(); ++k)
        text.append(k == 0                  ? ""
                    : k + 1 == names.size() ? std::string(last)
                                            : std::string(", "))
            .append(names[k]);
    return text;
}

} // namespace

// A raw string literal with static lifetime: line breaks and quotes are printed as they stand, and
// the caller frees nothing.
const char* TodayUsageText() {
    return R"(Usage: abitron-cli today COMMAND [--data DIR] [--view consent|all] [--as-consent CODE]

Today's rules: enrolment by priorities among applicants with consent, quota groups with their
own places whose unfilled places pass on (vacancies_to), admission without exams (bvi) and the
preferential right (pp). Every table command reads the folder DIR (groups.csv, applicants.csv,
applications.csv, UTF-8 CSV) or, without --data, the built-in 2009 day converted; it writes
UTF-8 CSV to standard output, groups in groups.csv order, applicants in applicants.csv order.

Commands:
  demo --out DIR  writes the built-in day converted into DIR/groups.csv, DIR/applicants.csv
                  and DIR/applications.csv
  convert --applicants FILE --applications FILE --out DIR
                  the same conversion of a 2009-format dataset (the files of synth or dataset)
  import --groups FILE --out DIR
                  a folder from the lists as universities publish them: FILE is groups.csv
                  with a column source naming each group's table (FILE, FILE#SHEET of an
                  XLSX or ODS workbook, FILE#N for the N-th table of an HTML page, CSV);
                  a report on standard error
  lists           per application of every group, in rank order:
                  group,program,category,plan,position,code,name,priority,bvi,total,scores,pp,consent,status,tie
  passing         per group:
                  group,program,category,plan,plan_final,count,vacant,passing_total,passing_code,ties
  enrol           per enrolled applicant: code,group,priority
  explain --code CODE
                  per application of CODE, in priority order:
                  code,group,priority,status,position,effective_position,plan_final,count,edge_code,edge_total,margin,above_leaving,needed_total,fails_again_at
  above --code CODE --group G
                  per application ranked above CODE's in group G, best first:
                  position,code,priority,status,enrolled_group,enrolled_priority
  diff --old DIR --new DIR [--code CODE]
                  two days of one campaign, per group:
                  group,plan_final_old,plan_final_new,count_old,count_new,passing_total_old,passing_total_new
                  with --code, per application of CODE:
                  group,position_old,position_new,status_old,status_new,came_above

Options:
  --data DIR      the today folder to read (default: the built-in day); a groups.csv with
                  a source column is imported from its published tables on the fly
  --view consent|all
                  consent (the default): only applicants with consent take part; all: every
                  applicant, as if all had given consent
  --as-consent CODE
                  in the consent view, CODE takes part as if he had given consent
  --help          print this text

Files of a today folder (every one checked completely before anything runs; a fault is told
as FILE:LINE: fault, the first ten of each file, then how many more):
  groups.csv        group,program,name,category,plan,exams,vacancies_to
                    category general, special, separate or target; exams up to 8 names joined
                    by ";"; vacancies_to empty or the group that receives the unfilled places
  applicants.csv    code,name,consent,pp
  applications.csv  code,group,priority,bvi,total,scores
                    priority 1 to 99; bvi 1 only in a general group; total 0 to 1000; scores
                    empty or one number 0 to 100 per exam of the group, joined by ";"

Values: plan is the plan after the transfers of unfilled places (passing: plan as published,
plan_final after them); position counts from 1 over the group's whole list; status is in
(enrolled here), higher (enrolled at a higher priority), out (taking part, not enrolled here
nor higher) or no-consent (not taking part in this view); tie is 1 where applications share the
edge's key and the code decided; effective_position is 1 + those above ending in this group;
edge_* the last enrolled entry of a full group; margin total minus edge_total; above_leaving the
number above ending higher or not taking part; needed_total, for out, the least total that
places him here or higher, empty when none up to 1000 does; fails_again_at the least total
above needed_total that fails again (expected empty); came_above the codes ranked above him now
that were not before, joined by "/". Empty fields mean none.

Exit status: 0 done; 1 the output could not be written; 2 a bad command line, a bad input file
(the message names the file and the line) or an unknown code or group (the message names it);
3 not enough memory ("abitron-cli: not enough memory" on standard error, nothing on standard
output, no file left by demo or convert).
)";
}

// Stops at the first fault. `out` is reset at the start and may be partly filled when the result
// is false, so it is to be used only after true; `fault` is set only on false.
bool ParseTodayArgs(const std::vector<std::string>& args, TTodayArgs& out, std::string& fault) {
    out = TTodayArgs{};
    // Looked for before anything else is checked, so help wins over an unknown command or a
    // missing option. It also wins where the word stands as a value, as in "explain --code -h".
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            out.Command = TTodayCommand::Help;
            return true;
        }
    // Has to come before the command lookup, which reads args[0].
    if (args.empty()) {
        fault = "today needs a command";
        return false;
    }
    const TTodayShape* shape = nullptr;
    for (const TTodayShape& s : Shapes())
        if (s.Name == args[0])
            shape = &s;
    if (!shape) {
        fault = "unknown today command " + args[0];
        return false;
    }
    out.Command = shape->Command;

    // One flag per row of kOptions, all false at first. It serves both the check for repeats and
    // the check for required options.
    std::array<bool, kOptionCount> given{};
    // Starts at 1 because args[0] is the command. A round uses up one argument for "--name=VALUE"
    // and two for "--name VALUE".
    for (size_t k = 1; k < args.size(); ++k) {
        std::string name = args[k];
        // rfind with position 0 can match only at the start, so this is a prefix test: "x--out" is
        // refused here.
        if (name.rfind("--", 0) != 0) {
            fault = "unexpected argument " + name;
            return false;
        }
        std::string value;
        bool hasValue = false;
        // Splits at the first "=", so "--out=a=b" gives the name "--out" and the value "a=b". The
        // value is copied out before resize cuts it off the name.
        if (const size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            hasValue = true;
        }
        const size_t o = OptionIndex(name);
        if (o == kOptionCount) {
            fault = "unknown option " + args[k];
            return false;
        }
        // The next argument is taken as the value whatever it looks like: "--code --group" gives
        // the code "--group". This comes after the unknown option check, whose message still needs
        // args[k] to be the option itself.
        if (!hasValue && k + 1 < args.size()) {
            value = args[++k];
            hasValue = true;
        }
        // Catches an option at the very end, "--code=" and an empty argument alike. Empty fields
        // of TTodayArgs mean "not given" to the code that runs the command, so an empty value must
        // not get through.
        if (!hasValue || value.empty()) {
            fault = "option " + name + " needs a value";
            return false;
        }
        // Both spellings count as the same option: "--out a --out=b" is a fault, and neither value
        // silently wins.
        if (given[o]) {
            fault = "option " + name + " given twice";
            return false;
        }
        given[o] = true;
        // A known option may still be wrong for this command: "lists --out d" ends here with
        // "--out does not belong to today lists".
        const auto& allowed = shape->Optional;
        const auto& required = shape->Required;
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end() &&
            std::find(required.begin(), required.end(), name) == required.end()) {
            fault = name + " does not belong to today " + std::string(shape->Name);
            return false;
        }
        if (kOptions[o].Field) {
            out.*kOptions[o].Field = value;
        } else if (value == "consent" || value == "all") {
            // Only the two words accepted by the condition above reach this point, so whatever is
            // not "all" is "consent".
            out.View = value == "all" ? today::TView::All : today::TView::Consent;
        } else {
            fault = "--view " + value + ": the view is consent or all";
            return false;
        }
    }
    // The message names the whole required set, not just the missing part: "above --code 7" gives
    // "today above needs --code and --group".
    for (const std::string_view r : shape->Required)
        if (!given[OptionIndex(r)]) {
            fault =
                "today " + std::string(shape->Name) + " needs " + Joined(shape->Required, " and ");
            return false;
        }
    // Waits until all options are read, since they may come in either order: "--as-consent 7
    // --view all" is refused just like "--view all --as-consent 7".
    if (out.View == today::TView::All && !out.AsConsent.empty()) {
        fault = "--as-consent belongs to the consent view: in the all view everyone takes part";
        return false;
    }
    return true;
}
