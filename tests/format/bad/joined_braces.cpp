// Braces on the line of their statement, as the house style never writes them: the format check rejects this.

int Sum(int first, int second) {
	if (first > second) {
		return first + second;
	}
	return second + first;
}
