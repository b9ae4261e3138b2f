/*
 * Checks the order of questions, saves, start and termination when the program closes and when
 * changed options call for a restart. A Recorder supplies the callbacks; each adds an entry to one
 * log, which the tests compare with the expected sequence. Its other fields choose the answer and
 * the step that fails. The callbacks keep a pointer to their Recorder, so it must outlive the call
 * they are passed to.
 */
#include "core/shutdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every action in order; each can be told to fail.
struct Recorder {
  std::vector<std::string> log;
  int answer = mrYes;
  bool saveFails = false;
  bool startFails = false;

  ConfirmFn Confirm() {
    return [this](const std::string& text) {
      // Turns the known questions into short log entries. An unknown text is logged in full, so a
      // failed comparison shows what was asked.
      log.push_back(text == ExitQuestion         ? "ask exit"
                    : text == RestartQuestionOn  ? "ask on"
                    : text == RestartQuestionOff ? "ask off"
                                                 : "ask ?" + text);
      return answer;
    };
  }
  std::function<void()> Save() {
    return [this] {
      // Logged before the throw, so a failed save still appears in the log as attempted.
      log.push_back("save");
      if (saveFails) throw IniWriteError("/opt/strzalik/strzalik.ini");
    };
  }
  RestartActions Actions() {
    // The order must match the members of RestartActions: save, confirm, start, terminate.
    return {Save(), Confirm(),
            [this](const std::string& path) {
              log.push_back("start " + path);
              return !startFails;
            },
            [this] { log.push_back("terminate"); }};
  }
};

using Log = std::vector<std::string>;

TEST(CloseQuery, OnlyNoRefusesAndSavingNeedsTheOption) {
  struct Row {
    const char* name;
    bool ask, save;
    int answer;
    bool canClose;
    Log log;
  };
  // Closing the box gives mrCancel and counts as consent here. Where no question is asked, the
  // prepared mrNo must have no effect, so the program may close.
  const std::vector<Row> rows = {
      {"Yes", true, true, mrYes, true, {"ask exit", "save"}},
      {"No", true, true, mrNo, false, {"ask exit"}},
      {"box closed", true, true, mrCancel, true, {"ask exit", "save"}},
      {"Yes, no saving", true, false, mrYes, true, {"ask exit"}},
      {"no question", false, true, mrNo, true, {"save"}},
      {"neither", false, false, mrNo, true, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Recorder r;
    r.answer = row.answer;
    TSettings s;
    s.PytajCzyWychodzic = row.ask;
    s.ZapamietywacUstawienia = row.save;
    EXPECT_EQ(CloseQuery(s, r.Confirm(), r.Save()), row.canClose);
    EXPECT_EQ(r.log, row.log);
  }
}

// The error must reach the caller instead of turning into a yes or no about closing.
TEST(CloseQuery, FailedSavePropagates) {
  Recorder r;
  r.saveFails = true;
  TSettings s;
  s.PytajCzyWychodzic = true;
  s.ZapamietywacUstawienia = true;
  EXPECT_THROW(CloseQuery(s, r.Confirm(), r.Save()), IniWriteError);
}

TEST(RunRestartSteps, SavesAsksRestartsInOrder) {
  const std::string exe = "/opt/strzalik/strzalik";
  // Stays and Ends stand for the results false and true; the other two stand for the exceptions.
  enum Outcome { Stays, Ends, WriteError, StartFailed };
  struct Row {
    const char* name;
    bool zapAtOpen, paskuAtOpen, zapUst, naPasku;
    int answer;
    bool saveFails, startFails;
    Outcome outcome;
    Log log;
  };
  // A change to save-on-exit, in either direction, saves at once without asking. A change to the
  // taskbar option asks first, and only mrYes leads to save, start and terminate, so a closed box
  // counts as No here. With both changed there are two saves, one before the question and one
  // after it. A step that fails ends the sequence, so a failed start is not followed by terminate.
  const std::vector<Row> rows = {
      {"nothing changed", true, true, true, true, mrYes, false, false, Stays, {}},
      {"save-on-exit turned off", true, true, false, true, mrYes, false, false, Stays, {"save"}},
      {"save-on-exit turned on", false, true, true, true, mrYes, false, false, Stays, {"save"}},
      {"taskbar on, Yes",
       true,
       false,
       true,
       true,
       mrYes,
       false,
       false,
       Ends,
       {"ask on", "save", "start " + exe, "terminate"}},
      {"taskbar off, No", true, true, true, false, mrNo, false, false, Stays, {"ask off"}},
      {"taskbar off, box closed",
       true,
       true,
       true,
       false,
       mrCancel,
       false,
       false,
       Stays,
       {"ask off"}},
      {"both changed, Yes",
       false,
       true,
       true,
       false,
       mrYes,
       false,
       false,
       Ends,
       {"save", "ask off", "save", "start " + exe, "terminate"}},
      {"start fails",
       true,
       false,
       true,
       true,
       mrYes,
       false,
       true,
       StartFailed,
       {"ask on", "save", "start " + exe}},
      {"first save fails", false, false, true, true, mrYes, true, false, WriteError, {"save"}},
      {"save on Yes fails",
       true,
       false,
       true,
       true,
       mrYes,
       true,
       false,
       WriteError,
       {"ask on", "save"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new Recorder for each row, so that the log starts empty.
    Recorder r;
    r.answer = row.answer;
    r.saveFails = row.saveFails;
    r.startFails = row.startFails;
    TSettings atOpen;
    atOpen.ZapamietywacUstawienia = row.zapAtOpen;
    atOpen.PokazNaPasku = row.paskuAtOpen;
    Outcome outcome = Stays;
    try {
      outcome = RunRestartSteps(row.zapUst, row.naPasku, atOpen, exe, r.Actions()) ? Ends : Stays;
    } catch (const IniWriteError&) {
      outcome = WriteError;
    } catch (const StartError& e) {
      outcome = StartFailed;
      EXPECT_STREQ(e.what(), "Unable to start /opt/strzalik/strzalik");
    }
    EXPECT_EQ(outcome, row.outcome);
    EXPECT_EQ(r.log, row.log);
  }
}

}  // namespace
