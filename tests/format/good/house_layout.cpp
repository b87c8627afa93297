// Laid out in the house style: the format check accepts it.

#include <vector>

namespace Sample
{
	// A short accessor stays on its line; a body spread over lines stays spread.
	class Counter
	{
	public:
		int GetCount(void) const { return mCount; }
		void Add(const std::vector<int>& values)
		{
			for (const int value : values)
			{
				if (value > 0)
				{
					mCount += value;
				}
			}
		}

	private:
		int mCount = 0;
	};
} //namespace Sample
