#ifndef Quorvel_ErrorHandlerTest_h
#define Quorvel_ErrorHandlerTest_h

#include <string>
#include <vector>

// Self-test routines of the error reporting. They register no test case: a caller runs them with the
// throw-on-error switch set as each one expects, and they write a line through the self-test log only
// for a mismatch, so a clean run leaves the results file as it was.

struct AssertHistoryEntry
{
	std::string message;
	std::string fileName;
	int lineNumber;
};

// Every error heard by an order handler, in arrival order; never cleared.
extern std::vector<AssertHistoryEntry> AssertHistory;

void ErrorExceptionTest(void); // throw-on-error on
void ErrorNoExceptionTest(void); // throw-on-error off
void ErrorInformationTest(void); // throw-on-error off; leaves its handler registered
void ErrorOrderTest(void); // throw-on-error off; leaves its handler registered

#endif /* Quorvel_ErrorHandlerTest_h */
