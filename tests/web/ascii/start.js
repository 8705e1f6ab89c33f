document.getElementById("shown").textContent = "日本語 𝑛";
