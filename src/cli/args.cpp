#include "cli/args.h"

#include <charconv>

namespace {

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
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && s[0] != '-' && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

} // namespace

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

Options:
  --applicants FILE --applications FILE
                  use these files (the formats of the dataset export) instead of the
                  embedded dataset; both are checked completely before anything runs
  --help          print this text

Values: list and spec are 0-based list indices in catalogue order, abit an applicant's index;
orig is 0 (copy) or 1 (original); attbal is the stored integer, the certificate average times
100 (425 for 4.25), in every command; lgota is the benefit kind 0 to 3; within_plan is 1 for
positions up to the plan. Joined columns of the reserve list list all of the applicant's
applications in order, separated by "/".

Exit status: 0 done; 1 the output could not be written; 2 a bad command line or bad input file
(the message names the file and the line).
)";
}

bool ParseArgs(const std::vector<std::string>& args, TArgs& out, std::string& fault) {
    out = TArgs{};
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            out.Command = TCommand::Help;
            return true;
        }
    if (args.empty()) {
        fault = "no command given";
        return false;
    }

    std::vector<std::string> positional;
    bool scaleGiven = false, outGiven = false, seedGiven = false;
    for (size_t k = 1; k < args.size(); ++k) {
        std::string name = args[k];
        if (name.rfind("--", 0) != 0) {
            positional.push_back(name);
            continue;
        }
        if (name == "--raw") {
            if (out.Raw) {
                fault = "option --raw given twice";
                return false;
            }
            out.Raw = true;
            continue;
        }
        // --name VALUE or --name=VALUE
        std::string value;
        bool hasValue = false;
        if (const size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            hasValue = true;
        }
        std::string* target = nullptr;
        if (name == "--applicants")
            target = &out.ApplicantsFile;
        else if (name == "--applications")
            target = &out.ApplicationsFile;
        else if (name != "--scale" && name != "--out" && name != "--seed") {
            fault = "unknown option " + args[k];
            return false;
        }
        if (!hasValue) {
            if (k + 1 >= args.size()) {
                fault = "option " + name + " needs a value";
                return false;
            }
            value = args[++k];
        }
        if (value.empty()) {
            fault = "option " + name + " needs a value";
            return false;
        }
        if (target) {
            if (!target->empty()) {
                fault = "option " + name + " given twice";
                return false;
            }
            *target = value;
        } else if (name == "--scale") {
            if (scaleGiven) {
                fault = "option --scale given twice";
                return false;
            }
            scaleGiven = true;
            if (!WholeNumber(value, out.Scale) || out.Scale < 1 || out.Scale > kMaxScale) {
                fault = "--scale " + value + ": N must be a whole number from 1 to " +
                        std::to_string(kMaxScale);
                return false;
            }
        } else if (name == "--out") {
            if (outGiven) {
                fault = "option --out given twice";
                return false;
            }
            outGiven = true;
            out.OutDir = value;
        } else {
            if (seedGiven) {
                fault = "option --seed given twice";
                return false;
            }
            seedGiven = out.SeedGiven = true;
            if (!WholeNumber(value, out.Seed)) {
                fault = "--seed " + value + ": S must be a whole number from 0 to 4294967295";
                return false;
            }
        }
    }

    const std::string& cmd = args[0];
    const bool files = !out.ApplicantsFile.empty() || !out.ApplicationsFile.empty();
    if (files && (out.ApplicantsFile.empty() || out.ApplicationsFile.empty())) {
        fault = "--applicants and --applications go together";
        return false;
    }
    if (cmd == "synth") {
        out.Command = TCommand::Synth;
        if (!positional.empty()) {
            fault = "unexpected argument " + positional[0];
            return false;
        }
        if (!scaleGiven || !outGiven) {
            fault = "synth needs --scale N and --out DIR";
            return false;
        }
        if (files || out.Raw) {
            fault = "synth takes only --scale, --out and --seed";
            return false;
        }
        return true;
    }
    if (scaleGiven || outGiven || seedGiven) {
        fault = "--scale, --out and --seed belong to synth";
        return false;
    }

    if (cmd == "dataset") {
        out.Command = TCommand::Dataset;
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

    if (cmd == "lists")
        out.Command = TCommand::Lists;
    else if (cmd == "reserve")
        out.Command = TCommand::Reserve;
    else if (cmd == "stats")
        out.Command = TCommand::Stats;
    else if (cmd == "passing")
        out.Command = TCommand::Passing;
    else {
        fault = "unknown command " + cmd;
        return false;
    }
    if (out.Raw) {
        fault = "--raw belongs to dataset";
        return false;
    }
    if (positional.size() != 1 || !ParseMode(positional[0], out.Mode)) {
        fault = cmd + " needs one MODE: prikaz-or, prikaz-kop or konk";
        return false;
    }
    return true;
}
