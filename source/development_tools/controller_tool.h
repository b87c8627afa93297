#ifndef Skidrift_ControllerTool_h
#define Skidrift_ControllerTool_h

#include <string>
#include <utility>
#include <vector>

namespace Development
{

	// A titled list of 2D points that a developer can collect while trying out a controller. Nothing in the game
	// draws or reads it.
	class ControllerTool
	{
	public:
		// The title is "Controller Tool: " followed by the name.
		explicit ControllerTool(const std::string& name);
		~ControllerTool(void);

		void AddPoint(float x, float y);
		void ClearPoints(void);

		const std::string& GetTitle(void) const { return mTitle; }
		const std::vector<std::pair<float, float>>& GetPoints(void) const { return mPoints; }

	private:
		std::string mTitle;
		std::vector<std::pair<float, float>> mPoints; //in the order they were added
	};

} //namespace Development

#endif /* Skidrift_ControllerTool_h */
